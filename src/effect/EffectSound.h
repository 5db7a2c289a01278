#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "effect/EffectCatalog.h"
#include "effect/PartSet.h"
#include "gs/GsMessages.h"

namespace gsod {

// The effect as the module should hold it: the type, an image of the
// effect block keyed by offset (40 03 xx), and the parts that go through
// the effect.
class EffectSound {
 public:
  // What a module holds after a GS reset and then the type message: the
  // type's parameters and the common settings at their defaults, no part
  // assigned.
  static EffectSound initial(const EffectType& type,
                             const EffectCatalog& catalog = EffectCatalog::builtIn());
  static EffectSound initial() { return initial(EffectCatalog::builtIn().defaultType()); }
  // What a module holding `held` holds after the type message: the type
  // loads its parameters' defaults (40 03 03..16) and nothing else, so the
  // common settings (sends, control sources and depths, send EQ) and the
  // parts stay.
  static EffectSound afterType(const EffectSound& held, const EffectType& type,
                               const EffectCatalog& catalog = EffectCatalog::builtIn());
  // What a module holds right after a GS reset: the reset's type (a
  // description without it, as a test's, starts from its start type).
  static EffectSound afterGsReset(const EffectCatalog& catalog = EffectCatalog::builtIn());

  std::uint16_t type() const { return type_; }
  int value(std::uint8_t offset) const { return offset < block_.size() ? block_[offset] : 0; }
  // Held to a data byte's 0..127; a setting's own range is the catalog's.
  void setValue(std::uint8_t offset, int value) {
    if (offset < block_.size()) block_[offset] = static_cast<std::uint8_t>(std::clamp(value, 0, kMaxData));
  }

  const PartSet& parts() const { return parts_; }
  PartSet& parts() { return parts_; }
  bool assigned(GsPart part) const { return parts_.has(part); }
  void setAssigned(GsPart part, bool on) { parts_.set(part, on); }

  bool operator==(const EffectSound&) const = default;

 private:
  static constexpr int kMaxData = 0x7F;

  std::uint16_t type_ = 0;
  std::array<std::uint8_t, GsMessages::kEffectBlockSize> block_{};
  PartSet parts_;
};

}  // namespace gsod
