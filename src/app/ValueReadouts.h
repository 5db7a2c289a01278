#pragma once
#include <QLabel>
#include <array>

#include "app/MainWindowUi.h"
#include "effect/EffectSound.h"

namespace gsod {

// The value of each slider in words or numbers, right-aligned on its
// caption line and ending where the slider ends. Added beside the
// designed controls; moves none of them.
class ValueReadouts {
 public:
  explicit ValueReadouts(const MainWindowUi& ui);

  void showSound(const EffectSound& sound);
  void showSourcePan(int pan);

  QLabel* effect(EffectParam param) const { return effect_[static_cast<std::size_t>(param)]; }
  QLabel* sourcePan() const { return sourcePan_; }

 private:
  std::array<QLabel*, kEffectParamCount> effect_{};
  QLabel* sourcePan_ = nullptr;
};

}  // namespace gsod
