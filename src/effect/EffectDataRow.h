#pragma once
#include <span>

namespace gsod {

enum class EffectRowKind { Common, Controls, Table, Block, Category, Start, Type, Group, Param, Show };

// One line of the effect description as the build compiled it; see
// data/effect-types.tsv for what each kind holds.
struct EffectDataRow {
  EffectRowKind kind;
  // An offset in the effect block, a type's MSB * 256 + LSB, or the raw
  // value of a table's first text.
  int code;
  const char* text;  // caption, type, category, group, block or table name, or the controls' offsets
  int min;
  int max;
  int initial;
  const char* readout;  // or a table's texts, comma-separated, units added, or a block's prefix
  int control;          // 0, or the EFX control source (1, 2) that moves it
  bool unsettled;       // no source settles `initial`: it is sent after the type
};

// The rows of data/effect-types.tsv.
std::span<const EffectDataRow> builtInEffectRows();

}  // namespace gsod
