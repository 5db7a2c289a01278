// Feeds arbitrary bytes to the settings-file parser as a file, then uses
// the same bytes to drive reads and writes, and checks what must always
// hold between memory, text and re-parsed text.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "settings/IniFile.h"

using gsod::IniFile;

namespace {

#define CHECK(cond)                                                      \
  do {                                                                   \
    if (!(cond)) {                                                       \
      std::fprintf(stderr, "invariant failed at line %d: %s\n", __LINE__, #cond); \
      std::abort();                                                      \
    }                                                                    \
  } while (0)

using Query = std::pair<std::string, std::string>;  // section, key

std::string flipCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    else if (c >= 'A' && c <= 'Z') c = char(c + 32);
  }
  return s;
}

// Independent reading of the accepted integer forms, built on from_chars.
bool referenceInteger(std::string_view v, std::int32_t& out) {
  std::string_view digits;
  if (v.starts_with("$")) digits = v.substr(1);
  else if (v.starts_with("0x") || v.starts_with("0X")) digits = v.substr(2);
  else if (v.starts_with("x") || v.starts_with("X")) digits = v.substr(1);
  else {
    if (v.starts_with("+")) {
      v.remove_prefix(1);
      if (v.starts_with("-")) return false;
    }
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size();
  }
  if (digits.empty() || digits.size() > 8) return false;
  std::uint32_t u = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), u, 16);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
  out = std::int32_t(u);
  return true;
}

void checkReads(const IniFile& ini, const std::vector<Query>& queries) {
  for (const auto& [section, key] : queries) {
    const std::string text = ini.readString(section, key, "");
    const std::int32_t a = ini.readInteger(section, key, 0);
    const std::int32_t b = ini.readInteger(section, key, 1);
    std::int32_t expected = 0;
    if (referenceInteger(text, expected)) {
      CHECK(a == expected && b == expected);
    } else {
      CHECK(a == 0 && b == 1);
    }
    CHECK(IniFile::strip(text) == text);
    CHECK(ini.readString(flipCase(section), flipCase(key), "") == text);
  }
}

void checkSameReads(const IniFile& x, const IniFile& y, const std::vector<Query>& queries) {
  for (const auto& [section, key] : queries) {
    CHECK(x.readString(section, key, "\x01") == y.readString(section, key, "\x01"));
    CHECK(x.readInteger(section, key, 7) == y.readInteger(section, key, 7));
  }
}

// A line holding one is not text and does not come back from the file.
bool hasControlByte(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 && c != '\t') return true;
  return false;
}

// A write whose line comes back from the file as the same entry.
bool cleanWrite(std::string_view section, std::string_view key, std::string_view text) {
  if (hasControlByte(section) || hasControlByte(key) || hasControlByte(text)) return false;
  if (key.find('=') != key.npos) return false;
  std::string_view k = IniFile::strip(key);
  return k.empty() || (k.front() != ';' && k.front() != '[');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile ini = IniFile::parse(bytes);

  // A parsed file is already in written form, and none of it is dropped
  // when read again.
  const std::string first = ini.serialize();
  const IniFile reparsed = IniFile::parse(first);
  CHECK(reparsed.serialize() == first);
  std::size_t kept = 0;
  for (const auto& section : reparsed.sections()) kept += section.lines.size();
  CHECK(reparsed.unusedLines().size() == kept);

  std::vector<Query> queries;
  for (const auto& section : ini.sections()) {
    queries.push_back({section.name, "no such key"});
    for (const auto& line : section.lines) {
      if (queries.size() >= 64) break;
      const auto eq = line.text.find('=');
      if (eq != std::string::npos) queries.push_back({section.name, line.text.substr(0, eq)});
    }
  }
  checkReads(ini, queries);
  checkSameReads(ini, reparsed, queries);

  FuzzedDataProvider fdp(data, size);
  bool allClean = true;
  const int writes = fdp.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < writes; ++i) {
    auto pick = [&](bool section) {
      if (!queries.empty() && fdp.ConsumeBool()) {
        const Query& q = queries[fdp.ConsumeIntegralInRange<std::size_t>(0, queries.size() - 1)];
        std::string name = section ? q.first : q.second;
        return fdp.ConsumeBool() ? flipCase(name) : name;
      }
      return fdp.ConsumeRandomLengthString(12);
    };
    const std::string section = pick(true);
    const std::string key = pick(false);
    std::string text;
    if (fdp.ConsumeBool()) {
      const std::int32_t value = fdp.ConsumeIntegral<std::int32_t>();
      ini.writeInteger(section, key, value);
      text = std::to_string(value);
      if (key.find('=') == key.npos) CHECK(ini.readInteger(section, key, value ^ 1) == value);
    } else {
      text = fdp.ConsumeRandomLengthString(24);
      ini.writeString(section, key, text);
    }
    if (key.find('=') == key.npos) CHECK(ini.readString(section, key, "\x01") == IniFile::strip(text));
    allClean = allClean && cleanWrite(section, key, text);
    queries.push_back({section, key});
  }
  checkReads(ini, queries);

  // Whatever was written, one round through the text reaches the fixed point.
  const std::string written = ini.serialize();
  const IniFile back = IniFile::parse(written);
  const std::string normalized = back.serialize();
  CHECK(IniFile::parse(normalized).serialize() == normalized);
  // Clean writes read back from the file exactly as from memory.
  if (allClean) checkSameReads(ini, back, queries);
  return 0;
}
