#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gsod {

// One named entry of the tone-name table: program 1..128, bank select
// MSB 0..127, column 0..4 (0 = bank-0 reference set, 1..4 = the tone map
// sent as bank select LSB).
struct ToneEntry {
  std::uint8_t program;
  std::uint8_t bank;
  std::uint8_t column;
  std::string_view name;
};

// The tone names of the four modules, compiled in from data/tone-names.tsv
// (see ToneData.cmake). Only the named entries are stored, sorted by
// (program, bank, column); every other entry reads as empty.
class ToneTable {
 public:
  static constexpr int kPrograms = 128;
  static constexpr int kBanks = 128;
  static constexpr int kColumns = 5;

  // The name at (program, bank, column); empty for an unnamed entry and for
  // any argument outside its range (a tone map read from the settings file
  // may be anything).
  static std::string_view name(int program, int bank, int column);

  static std::size_t size();
  static std::span<const ToneEntry> entries();

 private:
  // Defined in the source generated from data/tone-names.tsv.
  static const std::span<const ToneEntry> kEntries;
};

}  // namespace gsod
