#include "effect/Readout.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "text/Translated.h"

namespace gsod {

namespace {

constexpr int kPanCentre = 64;
constexpr int kBipolarCentre = 64;
constexpr int kBipolarTop = 127;
constexpr int kLastSourceController = 95;
constexpr int kSourceChannelPressure = 96;
constexpr int kSourcePitchBend = 97;

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

int toInt(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string signedText(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

}  // namespace

Readout Readout::parse(std::string_view description) {
  Readout r;
  const std::vector<std::string> fields = split(description, ':');
  const std::string& name = fields.front();
  if (name == "pan") r.kind_ = Kind::Pan;
  else if (name == "source") r.kind_ = Kind::Source;
  else if (name == "choices" && fields.size() == 2) {
    r.kind_ = Kind::Choices;
    r.choices_ = std::make_shared<const std::vector<std::string>>(split(fields[1], ','));
  } else if ((name == "offset" || name == "bipolar") && fields.size() == 3) {
    r.kind_ = name == "offset" ? Kind::Offset : Kind::Bipolar;
    r.centreOrSpan_ = toInt(fields[1]);
    r.unit_ = fields[2];
  }
  return r;
}

Readout Readout::table(int first, std::vector<std::string> texts) {
  Readout r;
  r.kind_ = Kind::Table;
  r.centreOrSpan_ = first;
  r.choices_ = std::make_shared<const std::vector<std::string>>(std::move(texts));
  return r;
}

const std::vector<std::string>& Readout::choices() const {
  static const std::vector<std::string> none;
  return choices_ ? *choices_ : none;
}

std::string Readout::text(int value) const {
  switch (kind_) {
    case Kind::Table:
      if (value >= centreOrSpan_ && static_cast<std::size_t>(value - centreOrSpan_) < choices().size())
        return choices()[static_cast<std::size_t>(value - centreOrSpan_)];
      return std::to_string(value);
    case Kind::Pan: return panText(value);
    case Kind::Source: return controlSourceText(value);
    case Kind::Choices:
      if (value >= 0 && static_cast<std::size_t>(value) < choices().size())
        return choices()[static_cast<std::size_t>(value)];
      return std::to_string(value);
    case Kind::Offset: return signedText(value - centreOrSpan_) + unit_;
    case Kind::Bipolar: {
      // 00h..40h covers the lower half in 64 steps, 40h..7Fh the upper in 63.
      const int steps = value < kBipolarCentre ? kBipolarCentre : kBipolarTop - kBipolarCentre;
      const double scaled = double(value - kBipolarCentre) * centreOrSpan_ / steps;
      return signedText(static_cast<int>(std::lround(scaled))) + unit_;
    }
    case Kind::Number: break;
  }
  return std::to_string(value);
}

std::optional<double> Readout::number(int value) const {
  constexpr double kKilo = 1000.0;
  const std::string reading = text(value);
  const char* first = reading.data();
  const char* end = first + reading.size();
  if (first != end && *first == '+') ++first;  // from_chars takes no plus sign
  double number = 0;
  const auto [rest, error] = std::from_chars(first, end, number);
  if (error != std::errc()) return std::nullopt;
  return rest != end && *rest == 'k' ? number * kKilo : number;
}

std::string panText(int value) {
  if (value < kPanCentre) return "L" + std::to_string(kPanCentre - value);
  if (value > kPanCentre) return "R" + std::to_string(value - kPanCentre);
  return "0";
}

std::string controlSourceText(int value) {
  // The controller row shows this word in the user's language.
  if (value <= 0) return QT_TRANSLATE_NOOP("EffectData", "Off");
  if (value <= kLastSourceController) return "CC" + std::to_string(value);
  if (value == kSourceChannelPressure) return "CAf";
  if (value == kSourcePitchBend) return "Bend";
  return std::to_string(value);
}

}  // namespace gsod
