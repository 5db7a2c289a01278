#pragma once

namespace gsod {

// The tone of part 1: program 1..128 as the user counts, bank select
// 0..127, tone map 0..4 (4 = SC-8850 ... 1 = SC-55) and the part's pan.
struct ToneSelection {
  static constexpr int kStartProgram = 1;
  static constexpr int kStartBank = 0;
  static constexpr int kCentrePan = 64;
  int program = kStartProgram;
  int bank = kStartBank;
  int toneMap = 4;
  int pan = kCentrePan;
  bool operator==(const ToneSelection&) const = default;
};

}  // namespace gsod
