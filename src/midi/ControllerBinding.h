#pragma once
#include <compare>
#include <cstdint>

namespace gsod {

// A hardware control as the program's MIDI input sees it: a control
// change's channel (0..15) and controller number (0..119).
struct LearnedController {
  // 120..127 are channel mode messages (all notes off, reset, ...), never a knob.
  static constexpr std::uint8_t kFirstModeMessage = 120;
  static constexpr std::uint8_t kChannels = 16;

  std::uint8_t channel = 0;
  std::uint8_t controller = 0;

  auto operator<=>(const LearnedController&) const = default;
};

// A slider of one effect type: the same offset of another type is another
// slider, as it means another thing there.
struct LearnedSlider {
  std::uint16_t type = 0;
  std::uint8_t offset = 0;

  auto operator<=>(const LearnedSlider&) const = default;
};

// One controller driving one slider.
struct ControllerBinding {
  LearnedSlider slider;
  LearnedController controller;

  bool operator==(const ControllerBinding&) const = default;
};

}  // namespace gsod
