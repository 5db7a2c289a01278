#pragma once
#include <algorithm>
#include <array>

namespace gsod {

// The tone of one part: program 1..128 as the user counts, bank select
// 0..127, tone map 0..4 (1 = SC-55 ... 4 = SC-8850; 0, the module's own
// default, has no list entry) and the part's pan.
// Values from anywhere are held to these ranges here; one step past
// either end of the program or bank wraps round, as the up-downs step.
struct ToneSelection {
  static constexpr int kFirstProgram = 1;
  static constexpr int kLastProgram = 128;
  static constexpr int kFirstBank = 0;
  static constexpr int kLastBank = 127;
  static constexpr int kFirstToneMap = 0;
  static constexpr int kLastToneMap = 4;
  static constexpr int kDefaultToneMap = 4;
  static constexpr int kCentrePan = 64;
  static constexpr int kMaxPan = 127;
  // The tone-map list shows the newest module first.
  static constexpr std::array<int, 4> kToneMapsInListOrder{4, 3, 2, 1};

  int program = kFirstProgram;
  int bank = kFirstBank;
  int toneMap = kDefaultToneMap;
  int pan = kCentrePan;

  static constexpr int wrapped(int value, int first, int last) {
    if (value == last + 1) return first;
    if (value == first - 1) return last;
    return std::clamp(value, first, last);
  }
  static constexpr int heldProgram(int p) { return wrapped(p, kFirstProgram, kLastProgram); }
  static constexpr int heldBank(int b) { return wrapped(b, kFirstBank, kLastBank); }
  static constexpr int heldToneMap(int m) { return std::clamp(m, kFirstToneMap, kLastToneMap); }
  static constexpr int heldPan(int p) { return std::clamp(p, 0, kMaxPan); }
  // The list entry of a tone map, -1 for none.
  static constexpr int listPositionOf(int toneMap) {
    for (std::size_t i = 0; i < kToneMapsInListOrder.size(); ++i)
      if (kToneMapsInListOrder[i] == toneMap) return static_cast<int>(i);
    return -1;
  }

  bool operator==(const ToneSelection&) const = default;
};

}  // namespace gsod
