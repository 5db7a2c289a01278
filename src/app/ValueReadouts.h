#pragma once
#include <QLabel>
#include <vector>

#include "app/MainWindowUi.h"
#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"

namespace gsod {

// The value of each slider in words or numbers, right-aligned on its
// caption line and ending where the slider ends, read as the effect
// description says. Added beside the designed controls; moves none of them.
class ValueReadouts {
 public:
  ValueReadouts(const MainWindowUi& ui, const EffectType& type, const EffectCatalog& catalog);

  void showSound(const EffectSound& sound);
  void showSourcePan(int pan);

  // The readout of the row at `offset`; null when the type shows none there.
  QLabel* effect(std::uint8_t offset) const;
  QLabel* sourcePan() const { return sourcePan_; }

 private:
  const MainWindowUi& ui_;
  const EffectType& type_;
  const EffectCatalog& catalog_;
  std::vector<QLabel*> effect_;
  QLabel* sourcePan_ = nullptr;
};

}  // namespace gsod
