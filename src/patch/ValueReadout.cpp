#include "patch/ValueReadout.h"

#include <array>
#include <span>

#include "text/Translated.h"

namespace gsod {

namespace {

constexpr int kPanCentre = 64;
constexpr std::array<const char*, 2> kSelectNames{QT_TRANSLATE_NOOP("ValueReadout", "Overdrive"),
                                                  QT_TRANSLATE_NOOP("ValueReadout", "Distortion")};
constexpr std::array<const char*, 4> kAmpNames{
    QT_TRANSLATE_NOOP("ValueReadout", "Small"), QT_TRANSLATE_NOOP("ValueReadout", "Built-in"),
    QT_TRANSLATE_NOOP("ValueReadout", "2-Stack"), QT_TRANSLATE_NOOP("ValueReadout", "3-Stack")};
constexpr std::array<const char*, 2> kSwitchNames{QT_TRANSLATE_NOOP("ValueReadout", "Off"),
                                                  QT_TRANSLATE_NOOP("ValueReadout", "On")};

std::string named(std::span<const char* const> names, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < names.size())
    return translated("ValueReadout", names[static_cast<std::size_t>(value)]);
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
