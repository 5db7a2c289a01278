#include "settings/IniFile.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace gsod {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kTab = '\t';
constexpr unsigned char kFirstPrintable = 32;

// Text of any encoding the file may have (ASCII, UTF-8, Shift-JIS) holds
// no control byte but the tab; a line with one is binary data.
bool isText(std::string_view line) {
  return std::none_of(line.begin(), line.end(), [](char c) {
    return static_cast<unsigned char>(c) < kFirstPrintable && c != kTab;
  });
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Case folding is ASCII only: every byte above 0x7F (UTF-8 or
// double-byte Japanese) compares exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseHex(std::string_view digits, std::int32_t& out) {
  if (digits.empty() || digits.size() > 8) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    int d = hexDigit(c);
    if (d < 0) return false;
    value = value * 16 + std::uint32_t(d);
  }
  // Eight digits from 8 upwards wrap to negative values, as written by
  // a 32-bit hex formatter.
  out = static_cast<std::int32_t>(value);
  return true;
}

bool parseDecimal(std::string_view text, std::int32_t& out) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;  // also stops overflow on long runs
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// Key and value of an entry line (stripped), or false for a line without "=".
bool entryOf(std::string_view line, IniFile::Entry& entry) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  entry = {std::string(IniFile::strip(line.substr(0, eq))),
           std::string(IniFile::strip(line.substr(eq + 1)))};
  return true;
}

// Key of an entry line (stripped), or false for a line without "=".
bool entryKey(std::string_view line, std::string_view& key) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = IniFile::strip(line.substr(0, eq));
  return true;
}

}  // namespace

std::string_view IniFile::strip(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IniFile::parseInteger(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  if (text[0] == '$') return parseHex(text.substr(1), out);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return parseHex(text.substr(2), out);
  if (text[0] == 'x' || text[0] == 'X') return parseHex(text.substr(1), out);
  return parseDecimal(text, out);
}

IniFile IniFile::parse(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());

  IniFile ini;
  Section* current = nullptr;
  std::size_t pos = 0;
  std::size_t number = 0;
  while (pos < bytes.size()) {
    ++number;
    std::size_t end = bytes.find_first_of("\r\n", pos);
    std::string_view raw = bytes.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (end == std::string_view::npos) {
      pos = bytes.size();
    } else {
      pos = end + 1;
      if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }

    if (!isText(raw)) {
      ini.dropped_.push_back(number);
      continue;
    }
    std::string_view line = strip(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      ini.sections_.push_back({std::string(strip(line.substr(1, line.size() - 2))), {}});
      current = &ini.sections_.back();
      continue;
    }
    if (!current) {
      ini.dropped_.push_back(number);
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      current->lines.push_back({std::string(line), number});
    } else {
      std::string entry(strip(line.substr(0, eq)));
      entry += '=';
      entry += strip(line.substr(eq + 1));
      current->lines.push_back({std::move(entry), number});
    }
  }
  return ini;
}

std::vector<IniFile::UnusedLine> IniFile::unusedLines() const {
  std::vector<UnusedLine> unused;
  for (std::size_t number : dropped_) unused.push_back({number, {}});
  for (const Section& s : sections_)
    for (const Line& line : s.lines) {
      std::string_view key;
      if (line.number == 0 || line.used) continue;
      unused.push_back({line.number, entryKey(line.text, key) ? std::string(key) : std::string()});
    }
  std::sort(unused.begin(), unused.end(),
            [](const UnusedLine& a, const UnusedLine& b) { return a.number < b.number; });
  return unused;
}

std::string IniFile::serialize() const {
  std::string out;
  for (const Section& s : sections_) {
    out += '[';
    out += s.name;
    out += "]\r\n";
    for (const Line& line : s.lines) {
      out += line.text;
      out += "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  name = strip(name);
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
    if (equalsIgnoreCase(strip(it->name), name)) return &*it;
  return nullptr;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::ptrdiff_t IniFile::findEntry(const Section& section, std::string_view key) {
  key = strip(key);
  for (std::ptrdiff_t i = std::ptrdiff_t(section.lines.size()) - 1; i >= 0; --i) {
    std::string_view lineKey;
    if (entryKey(section.lines[std::size_t(i)].text, lineKey) && equalsIgnoreCase(lineKey, key))
      return i;
  }
  return -1;
}

const IniFile::Line* IniFile::readLine(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return nullptr;
  std::ptrdiff_t i = findEntry(*s, key);
  if (i < 0) return nullptr;
  const Line& line = s->lines[std::size_t(i)];
  line.used = true;
  return &line;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
  return readLine(section, key) != nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const Line* line = readLine(section, key);
  if (!line) return std::string(defaultValue);
  std::string_view text = line->text;
  return std::string(strip(text.substr(text.find('=') + 1)));
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
  const Line* line = readLine(section, key);
  if (!line) return defaultValue;
  std::string_view text = line->text;
  std::int32_t value = 0;
  return parseInteger(strip(text.substr(text.find('=') + 1)), value) ? value : defaultValue;
}

void IniFile::writeString(std::string_view section, std::string_view key,
                          std::string_view text) {
  Section* s = findSection(section);
  if (!s) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  std::string entry(key);
  entry += '=';
  entry += text;
  std::ptrdiff_t i = findEntry(*s, key);
  if (i < 0)
    s->lines.push_back({std::move(entry)});
  else
    s->lines[std::size_t(i)].text = std::move(entry);
}

void IniFile::writeInteger(std::string_view section, std::string_view key,
                           std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

std::vector<IniFile::Entry> IniFile::entries(std::string_view section) const {
  std::vector<Entry> all;
  const Section* s = findSection(section);
  if (!s) return all;
  for (const Line& line : s->lines)
    if (Entry entry; entryOf(line.text, entry)) {
      line.used = true;
      all.push_back(std::move(entry));
    }
  return all;
}

void IniFile::removeEntries(std::string_view section,
                            const std::function<bool(const Entry&)>& match) {
  Section* s = findSection(section);
  if (!s) return;
  std::erase_if(s->lines, [&](const Line& line) {
    Entry entry;
    return entryOf(line.text, entry) && match(entry);
  });
}

}  // namespace gsod
