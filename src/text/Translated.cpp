#include "text/Translated.h"

#include <atomic>

namespace gsod {

namespace {

// Set once by the window's thread before any text is made; atomic so a
// text made on another thread never reads a torn pointer.
std::atomic<TranslationLookup> lookup_{nullptr};

constexpr char kMarker = '%';
constexpr char kFirstDigit = '1';
constexpr char kLastDigit = '9';
constexpr std::size_t kGroupDigits = 3;
constexpr char kGroupSeparator = ',';

}  // namespace

void setTranslationLookup(TranslationLookup lookup) { lookup_.store(lookup); }

std::string translated(const char* context, const char* source) {
  const TranslationLookup lookup = lookup_.load();
  return lookup ? lookup(context, source) : std::string(source);
}

std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == kMarker && i + 1 < pattern.size() &&
                             pattern[i + 1] >= kFirstDigit && pattern[i + 1] <= kLastDigit;
    const auto index = placeholder ? static_cast<std::size_t>(pattern[i + 1] - kFirstDigit) : 0;
    if (placeholder && index < args.size()) {
      out += args.begin()[index];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string groupedCount(std::uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % kGroupDigits == 0) out += kGroupSeparator;
    out += digits[i];
  }
  return out;
}

}  // namespace gsod
