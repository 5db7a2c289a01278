#pragma once
#include <span>

namespace gsod {

enum class EffectRowKind { Common, Controls, Table, Block, Category, Start, Type, Group, Param, Show, Curve };

// One line of the effect description as the build compiled it; see
// data/effect-types.tsv for what each kind holds.
struct EffectDataRow {
  EffectRowKind kind;
  // An offset in the effect block, a type's MSB * 256 + LSB, or the raw
  // value of a table's first text.
  int code;
  // Caption, type, category, group, block or table name, the controls'
  // offsets, or a curve's filter kind.
  const char* text;
  int min;
  int max;
  int initial;
  // Or a table's texts, comma-separated, units added, a block's prefix, or
  // a curve's frequency, gain and Q, blank-separated.
  const char* readout;
  int control;          // 0, or the EFX control source (1, 2) that moves it
  bool unsettled;       // no source settles `initial`: it is sent after the type
};

// The rows of data/effect-types.tsv.
std::span<const EffectDataRow> builtInEffectRows();

}  // namespace gsod
