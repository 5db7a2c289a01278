#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gsod {

// In-memory copy of the settings file: sections of lines, read and
// written by section name and key. Text is kept byte for byte, whatever
// its encoding (device names are UTF-8, an older file may be Shift-JIS);
// only ASCII letters fold case in lookups.
//
// Reads mark the lines they use, so once a load's reads are done the
// lines nothing used (an unknown key, a line hidden by a later one of the
// same name) can be told, beside those the parse could not take at all.
class IniFile {
 public:
  struct Line {
    // "key=value"; a line without "=" is kept but never matches.
    std::string text;
    // Where it stood in the text parsed, from 1; 0 for a line written since.
    std::size_t number = 0;
    mutable bool used = false;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  struct Entry {
    std::string key;
    std::string value;
  };
  // A line of the text parsed that no read used, or that the parse dropped.
  struct UnusedLine {
    std::size_t number = 0;
    // The key of an entry; empty for any other line.
    std::string key;
  };

  // Lines split at CR LF, CR or LF; a UTF-8 byte order mark at the start
  // is passed over. A line holding a control byte other than a tab (a
  // zero byte, binary data) is not text and is dropped, as is a line
  // before the first section; every other line stays.
  static IniFile parse(std::string_view bytes);

  // Each section as "[name]", its lines, then an empty line; CR LF throughout.
  std::string serialize() const;

  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Decimal within 32 bits, or up to eight hex digits after "$", "x" or
  // "0x"; anything else gives the default.
  std::int32_t readInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;

  bool hasKey(std::string_view section, std::string_view key) const;

  void writeString(std::string_view section, std::string_view key,
                   std::string_view text);
  void writeInteger(std::string_view section, std::string_view key,
                    std::int32_t value);

  // For a section whose keys are data (one line per item): its entries in
  // file order, stripped as reads are, and the removal of those `match`
  // picks. Both act on the section the reads use; other lines stay.
  std::vector<Entry> entries(std::string_view section) const;
  void removeEntries(std::string_view section,
                     const std::function<bool(const Entry&)>& match);

  const std::vector<Section>& sections() const { return sections_; }

  // The lines the parse dropped and those of the text parsed that no read
  // has used, in file order.
  std::vector<UnusedLine> unusedLines() const;

  // Strips characters 0..32 from both ends, as every line read is.
  static std::string_view strip(std::string_view text);
  // The accepted integer forms; false for anything else.
  static bool parseInteger(std::string_view text, std::int32_t& out);

 private:
  // Last section of that name, or nullptr.
  const Section* findSection(std::string_view name) const;
  Section* findSection(std::string_view name);
  // The last entry with that key in the last section of that name, marked
  // used; nullptr when there is none.
  const Line* readLine(std::string_view section, std::string_view key) const;
  // Index of the last entry with that key, or -1.
  static std::ptrdiff_t findEntry(const Section& section, std::string_view key);

  std::vector<Section> sections_;
  // Numbers of the lines the parse dropped.
  std::vector<std::size_t> dropped_;
};

}  // namespace gsod
