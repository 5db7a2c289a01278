#pragma once
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "editor/Editor.h"

namespace gsod {

// The part the "OD1/OD2" toggle, the tone and the play keys address, and
// a small button per part showing whether it goes through the effect; a
// click on one switches that part's assign.
class PartRow : public QWidget {
  Q_OBJECT
 public:
  PartRow(Editor& editor, QWidget* parent);

  QSpinBox* partEdit = nullptr;
  std::array<QToolButton*, GsPart::kCount> partButtons{};

  // The selected part and the assigned ones, as the engine holds them.
  void showState();

 private:
  Editor& editor_;
};

}  // namespace gsod
