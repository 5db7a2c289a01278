#include "settings/LearnSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace gsod {

namespace {

constexpr char kOffsetSeparator = '.';
constexpr std::string_view kChannelWord = "ch";
constexpr std::string_view kControllerWord = "cc";
constexpr std::size_t kTypeDigits = 4;
constexpr std::size_t kOffsetDigits = 2;
constexpr std::size_t kMaxChannelDigits = 2;
constexpr std::size_t kMaxControllerDigits = 3;
constexpr int kHex = 16;
constexpr int kDecimal = 10;
constexpr unsigned kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;
// The type's bytes and the offset are data bytes of the GS messages.
constexpr unsigned kMaxDataByte = 0x7F;
// "ch1" is channel 0 on the wire.
constexpr unsigned kFirstChannelNumber = 1;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Takes a line's parts from the front, skipping the blanks between them.
class PartReader {
 public:
  explicit PartReader(std::string_view text) : rest_(IniFile::strip(text)) {}

  // `word` in any case.
  bool word(std::string_view word) {
    if (rest_.size() < word.size() ||
        !std::equal(word.begin(), word.end(), rest_.begin(),
                    [](char w, char c) { return w == lowerAscii(c); }))
      return false;
    advance(word.size());
    return true;
  }

  std::optional<unsigned> number(int base, std::size_t minDigits, std::size_t maxDigits) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, base);
    const auto digits = static_cast<std::size_t>(end - rest_.data());
    if (error != std::errc() || digits < minDigits || digits > maxDigits) return std::nullopt;
    advance(digits);
    return value;
  }

  bool done() const { return rest_.empty(); }

 private:
  void advance(std::size_t count) { rest_ = IniFile::strip(rest_.substr(count)); }

  std::string_view rest_;
};

std::optional<LearnedSlider> parseSlider(std::string_view text) {
  PartReader in(text);
  const std::optional<unsigned> type = in.number(kHex, kTypeDigits, kTypeDigits);
  if (!type || !in.word({&kOffsetSeparator, 1})) return std::nullopt;
  const std::optional<unsigned> offset = in.number(kHex, kOffsetDigits, kOffsetDigits);
  if (!offset || !in.done() || (*type >> kByteBits) > kMaxDataByte ||
      (*type & kByteMask) > kMaxDataByte || *offset > kMaxDataByte)
    return std::nullopt;
  return LearnedSlider{static_cast<std::uint16_t>(*type), static_cast<std::uint8_t>(*offset)};
}

std::optional<LearnedController> parseController(std::string_view text) {
  PartReader in(text);
  if (!in.word(kChannelWord)) return std::nullopt;
  const std::optional<unsigned> channel = in.number(kDecimal, 1, kMaxChannelDigits);
  if (!channel || !in.word(kControllerWord)) return std::nullopt;
  const std::optional<unsigned> controller = in.number(kDecimal, 1, kMaxControllerDigits);
  if (!controller || !in.done() || *channel < kFirstChannelNumber ||
      *channel >= kFirstChannelNumber + LearnedController::kChannels ||
      *controller >= LearnedController::kFirstModeMessage)
    return std::nullopt;
  return LearnedController{static_cast<std::uint8_t>(*channel - kFirstChannelNumber),
                           static_cast<std::uint8_t>(*controller)};
}

std::optional<ControllerBinding> parseBinding(const IniFile::Entry& entry) {
  const std::optional<LearnedSlider> slider = parseSlider(entry.key);
  const std::optional<LearnedController> controller = parseController(entry.value);
  if (!slider || !controller) return std::nullopt;
  return ControllerBinding{*slider, *controller};
}

std::string sliderKey(LearnedSlider slider) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X%c%02X", unsigned{slider.type}, kOffsetSeparator,
                unsigned{slider.offset});
  return text;
}

std::string controllerText(LearnedController controller) {
  return std::string(kChannelWord) + std::to_string(controller.channel + kFirstChannelNumber) +
         ' ' + std::string(kControllerWord) + std::to_string(controller.controller);
}

}  // namespace

void LearnSettings::load(const IniFile& ini) {
  bindings.clear();
  for (const IniFile::Entry& entry : ini.entries(kSection))
    if (const std::optional<ControllerBinding> binding = parseBinding(entry))
      bindings.push_back(*binding);
}

void LearnSettings::save(IniFile& ini) const {
  // Rewritten whole, so a forgotten binding leaves no line behind and the
  // lines come in the order given.
  ini.removeEntries(kSection,
                    [](const IniFile::Entry& entry) { return parseBinding(entry).has_value(); });
  for (const ControllerBinding& b : bindings)
    ini.writeString(kSection, sliderKey(b.slider), controllerText(b.controller));
}

}  // namespace gsod
