#include "patch/ValueReadout.h"

#include <array>
#include <span>

namespace gsod {

namespace {

constexpr int kPanCentre = 64;
constexpr std::array<const char*, 2> kSelectNames{"Overdrive", "Distortion"};
constexpr std::array<const char*, 4> kAmpNames{"Small", "Built-in", "2-Stack", "3-Stack"};
constexpr std::array<const char*, 2> kSwitchNames{"Off", "On"};

std::string named(std::span<const char* const> names, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < names.size()) return names[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

}  // namespace

std::string panText(int value) {
  if (value < kPanCentre) return "L" + std::to_string(kPanCentre - value);
  if (value > kPanCentre) return "R" + std::to_string(value - kPanCentre);
  return "0";
}

std::string effectValueText(EffectParam param, int value) {
  switch (param) {
    case EffectParam::Od1Select:
    case EffectParam::Od2Select: return named(kSelectNames, value);
    case EffectParam::Od1Amp:
    case EffectParam::Od2Amp: return named(kAmpNames, value);
    case EffectParam::Od1AmpSwitch:
    case EffectParam::Od2AmpSwitch: return named(kSwitchNames, value);
    case EffectParam::Od1Pan:
    case EffectParam::Od2Pan: return panText(value);
    default: return std::to_string(value);
  }
}

}  // namespace gsod
