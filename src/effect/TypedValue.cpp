#include "effect/TypedValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gsod {

namespace {

// Lower case without blanks, so "l 20" reads as "L20" does.
std::string normalized(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The number a text starts with ("+6db" -> 6, "2.4ms" -> 2.4), and what
// follows it; nothing when it starts with no number.
struct LeadingNumber {
  double value = 0;
  std::string_view rest;
};
std::optional<LeadingNumber> leadingNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return LeadingNumber{value, text.substr(static_cast<std::size_t>(end - text.data()))};
}

}  // namespace

std::optional<int> typedValue(const EffectSetting& setting, std::string_view text) {
  const std::string typed = normalized(text);
  if (typed.empty()) return std::nullopt;
  std::vector<std::string> readings;
  for (int v = setting.min; v <= setting.max; ++v) readings.push_back(normalized(setting.valueText(v)));

  std::optional<int> startsWith;
  int starters = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const int value = setting.min + static_cast<int>(i);
    if (readings[i] == typed) return value;
    if (readings[i].starts_with(typed)) {
      startsWith = value;
      ++starters;
    }
  }
  const std::optional<LeadingNumber> number = leadingNumber(typed);
  if (!number) return starters == 1 ? startsWith : std::nullopt;

  // A number: the reading with that number, else the nearest between the
  // first and the last numbered ones, whose unit (if typed) must match.
  std::optional<int> nearest;
  double nearestDistance = std::numeric_limits<double>::infinity();
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const std::optional<LeadingNumber> reading = leadingNumber(readings[i]);
    if (!reading || (!number->rest.empty() && reading->rest != number->rest)) continue;
    const int value = setting.min + static_cast<int>(i);
    if (reading->value == number->value) return value;
    low = std::min(low, reading->value);
    high = std::max(high, reading->value);
    const double distance = std::abs(reading->value - number->value);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = value;
    }
  }
  if (number->value < low || number->value > high) return std::nullopt;
  return nearest;
}

}  // namespace gsod
