#pragma once
#include <span>

namespace gsod {

enum class EffectRowKind { Common, Controls, Type, Group, Param, Show };

// One line of the effect description as the build compiled it; see
// data/effect-types.tsv for what each kind holds.
struct EffectDataRow {
  EffectRowKind kind;
  int code;          // an offset in the effect block, or a type's MSB * 256 + LSB
  const char* text;  // caption, type or group name, or the controls' offsets
  int min;
  int max;
  int initial;
  const char* readout;
  int control;  // 0, or the EFX control source (1, 2) that moves it
};

// The rows of data/effect-types.tsv.
std::span<const EffectDataRow> builtInEffectRows();

}  // namespace gsod
