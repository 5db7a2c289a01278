#pragma once
#include <QComboBox>
#include <cstdint>

#include "editor/Editor.h"

namespace gsod {

// Every effect type the description holds, under its family's heading;
// choosing one asks the engine for that type.
class EffectTypeList : public QComboBox {
  Q_OBJECT
 public:
  EffectTypeList(Editor& editor, QWidget* parent);

  // The type the engine holds.
  void showState();
  // The list entry of a type; -1 when it has none.
  int positionOf(std::uint16_t code) const;

 private:
  Editor& editor_;
};

}  // namespace gsod
