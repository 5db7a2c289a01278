#include "patch/MuseTextReader.h"

#include <optional>
#include <string>

#include "gs/GsSysEx.h"
#include "patch/EffectDataCollector.h"
#include "patch/MidiBytesText.h"
#include "patch/PatchMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr std::string_view kDataPrefix = "*DATA\"";
constexpr char kComment = ';';
constexpr char kQuote = '"';
constexpr char kTab = '\t';
constexpr char kDosEndOfFile = '\x1A';
constexpr char kUnitSeparator = '\x1F';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two hex digits at `at`, or nothing.
std::optional<std::uint8_t> hexPair(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size()) return std::nullopt;
  const int high = hexDigit(s[at]), low = hexDigit(s[at + 1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high * 16 + low);
}

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == kTab)) s.remove_prefix(1);
  return s;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == kTab)) s.remove_suffix(1);
  return s;
}

// The message of a *DATA line, F0 and F7 added; or the problem.
std::optional<std::string> parseDataLine(std::string_view line, MidiBytes& message) {
  message.assign(1, kSysExStart);
  std::size_t groupStart = 0;
  bool inGroup = false, hadGroup = false, afterByte = false;
  std::size_t i = kDataPrefix.size();
  auto bad = [&](const std::string& what) {
    return withArgs(translated("MuseTextReader", "Not a valid *DATA line: %1 at column %2"),
                    {what, std::to_string(i + 1)});
  };
  for (;; ++i) {
    if (i >= line.size()) return bad(translated("MuseTextReader", "no closing quote"));
    const char c = line[i];
    if (auto byte = hexPair(line, i); byte && !afterByte) {
      if (*byte >= kStatusBit)
        return bad(withArgs(translated("MuseTextReader", "byte %1 is not a data byte"), {hexByte(*byte)}));
      message.push_back(*byte);
      afterByte = true;
      ++i;
    } else if (c == ',' && afterByte) {
      afterByte = false;
    } else if (c == '(' && !hadGroup) {
      inGroup = hadGroup = true;
      groupStart = message.size();
      afterByte = false;
    } else if (c == ')' && inGroup && afterByte) {
      inGroup = false;
      message.push_back(GsSysEx::checksum(std::span(message).subspan(groupStart)));
    } else if (c == kQuote && afterByte && !inGroup) {
      break;
    } else if (hexDigit(c) >= 0 && !afterByte) {
      return bad(translated("MuseTextReader", "expected two hex digits"));
    } else {
      return bad(withArgs(translated("MuseTextReader", "unexpected '%1'"), {std::string_view(&c, 1)}));
    }
  }
  const std::string_view rest = trimLeft(line.substr(i + 1));
  i = line.size() - rest.size();
  if (!rest.empty() && rest.front() != kComment)
    return bad(translated("MuseTextReader", "text after the closing quote"));
  message.push_back(kSysExEnd);
  return std::nullopt;
}

// The message of a hex line; or the problem.
std::optional<std::string> parseHexLine(std::string_view line, MidiBytes& message) {
  message.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const auto byte = hexPair(line, i);  // when found, line[i + 2] is a separator or the end
    const bool separated = byte && (i + 2 == line.size() || line[i + 2] == ' ' || line[i + 2] == kTab);
    if (!separated)
      return withArgs(
          translated("MuseTextReader", "Not a valid hex message line: expected two hex digits at column %1"),
          {std::to_string(i + 1)});
    message.push_back(*byte);
    i = line.size() - trimLeft(line.substr(i + 2)).size();
  }
  for (std::size_t k = 1; k + 1 < message.size(); ++k)
    if (message[k] >= kStatusBit)
      return withArgs(translated("MuseTextReader", "Status byte %1 inside an exclusive message"),
                      {hexByte(message[k])});
  if (message.size() < 2 || message.back() != kSysExEnd)
    return translated("MuseTextReader", "Not a valid hex message line: it must end in F7");
  return std::nullopt;
}

// Starts with the byte F0 on its own, as "copy as hex" writes it.
bool isHexLine(std::string_view line) {
  constexpr std::size_t kPair = 2;
  return hexPair(line, 0) == kSysExStart && (line.size() == kPair || line[kPair] == ' ' || line[kPair] == kTab);
}

bool isControlByte(char c) {
  return (c >= '\0' && c < kTab) || (c > '\r' && c <= kUnitSeparator && c != kDosEndOfFile) || c == '\x7F';
}

}  // namespace

PatchReadResult readMuseText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  EffectDataCollector collector;
  MidiBytes message;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t next = end == text.npos ? text.size() : end + 1;
    if (end != text.npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);

    const std::string where = withArgs(translated("MuseTextReader", "line %1"), {std::to_string(lineNumber)});
    for (char c : line)
      if (isControlByte(c))
        return PatchError{withArgs(translated("MuseTextReader", "Not a text file: control byte %1"),
                                   {hexByte(static_cast<std::uint8_t>(c))}),
                          where};
    line = trimRight(trimLeft(line));
    std::optional<std::string> problem;
    if (line.starts_with(kDataPrefix)) {
      problem = parseDataLine(line, message);
    } else if (isHexLine(line)) {
      problem = parseHexLine(line, message);
    } else {
      continue;  // a comment, an empty line or other Muse text
    }
    if (!problem) problem = collector.take(message);
    if (problem) return PatchError{*problem, where};
  }
  if (!collector.content().hasEffectData())
    return PatchError{translated("MuseTextReader", "No effect data in the text"), ""};
  return collector.content();
}

}  // namespace gsod
