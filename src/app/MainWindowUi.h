#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/UpDown.h"
#include "effect/EffectCatalog.h"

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
  // The type's rows, in the window's order, and the offset in the effect
  // block (40 03 xx) each one writes.
  std::vector<QScrollBar*> effectSliders;
  std::vector<QLabel*> effectCaptions;
  std::vector<std::uint8_t> effectOffsets;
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
  // its start values, the effect's rows as `type` describes them. Nothing
  // is connected yet, so no handler runs.
  void setupUi(QWidget* form, const EffectType& type, const EffectCatalog& catalog);

  // The slider of the row at `offset`; null when the type shows none there.
  QScrollBar* slider(std::uint8_t offset) const;
  // The effect sliders, then the source pan.
  std::vector<QScrollBar*> allSliders() const;
  // Device, tone name, program, bank and tone-map labels, the effect
  // captions, then the source pan caption.
  std::vector<QLabel*> labels() const;
};

}  // namespace gsod
