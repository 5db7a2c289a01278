#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "app/UpDown.h"
#include "effect/EffectSound.h"

namespace gsod {

// The main window's controls, placed at fixed pixel positions: no
// layouts, so resizing the window moves nothing. Object names are the
// layout's names for the controls ("ComboBox1", "ScrollBar17"), which
// layout tables and end-to-end tests look them up by.
struct MainWindowUi {
  QComboBox* deviceList = nullptr;
  QLineEdit* toneNameEdit = nullptr;
  QLineEdit* programEdit = nullptr;
  UpDown* programUpDown = nullptr;
  QLineEdit* bankEdit = nullptr;
  UpDown* bankUpDown = nullptr;
  QComboBox* toneMapList = nullptr;
  QGroupBox* od1Group = nullptr;
  QGroupBox* od2Group = nullptr;
  QGroupBox* effectGroup = nullptr;
  // Indexed by EffectParam.
  std::array<QScrollBar*, kEffectParamCount> effectSliders{};
  std::array<QLabel*, kEffectParamCount> effectCaptions{};
  QScrollBar* sourcePanSlider = nullptr;
  QLabel* sourcePanCaption = nullptr;
  QToolButton* assignButton = nullptr;
  QPushButton* museButton = nullptr;
  QLabel* deviceLabel = nullptr;
  QLabel* toneNameLabel = nullptr;
  QLabel* programLabel = nullptr;
  QLabel* bankLabel = nullptr;
  QLabel* toneMapLabel = nullptr;

  // Builds every control as a child of `form` (or of its group box) with
  // its start values. Nothing is connected yet, so no handler runs.
  void setupUi(QWidget* form);

  QScrollBar* slider(EffectParam p) const { return effectSliders[static_cast<std::size_t>(p)]; }
  // The sixteen effect sliders, then the source pan.
  std::array<QScrollBar*, kEffectParamCount + 1> allSliders() const;
  std::array<QLabel*, 22> labels() const;
};

}  // namespace gsod
