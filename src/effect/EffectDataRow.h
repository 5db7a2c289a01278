#pragma once
#include <span>

namespace gsod {

enum class EffectRowKind { Common, Controls, Table, Block, Category, Start, Type, Group, Param, Show, Curve, Flow,
                           FlowOutput };

// One line of the effect description as the build compiled it; see
// data/effect-types.tsv for what each kind holds.
struct EffectDataRow {
  EffectRowKind kind;
  // An offset in the effect block, a type's MSB * 256 + LSB, the raw
  // value of a table's first text, or a flow stage's branch (0 in series).
  int code;
  // Caption, type, category, group, block or table name, the controls'
  // offsets, a curve's filter kind, or a flow stage's block prefix.
  const char* text;
  int min;
  int max;
  int initial;
  // Or a table's texts, comma-separated, units added, a block's prefix,
  // a curve's frequency, gain and Q, blank-separated, or a flow stage's
  // offsets (decimal, space-separated).
  const char* readout;
  int control;          // 0, or the EFX control source (1, 2) that moves it
  bool unsettled;       // no source settles `initial`: it is sent after the type
};

// The rows of data/effect-types.tsv.
std::span<const EffectDataRow> builtInEffectRows();

}  // namespace gsod
