#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace gsod {

// One block on a type's way from its input to its output and the
// parameters it holds. `branch` is 0 for a block in series, else 1 or 2.
struct FlowStage {
  std::string name;  // the block's, as the description writes it
  int branch = 0;
  std::vector<std::uint8_t> offsets;
  // Whether a parameter here is moved by EFX control source 1, 2.
  bool control1 = false;
  bool control2 = false;

  bool holds(std::uint8_t offset) const {
    return std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
  }
};

// A type's signal flow: its blocks in series, or two branches side by side
// meeting at the output, and the settings of the output stage (its level,
// balance, pan, output EQ and the sends shown with them).
struct EffectFlow {
  std::vector<FlowStage> stages;
  std::vector<std::uint8_t> output;
  bool outputControl1 = false;
  bool outputControl2 = false;
};

}  // namespace gsod
