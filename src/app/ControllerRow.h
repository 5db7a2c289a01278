#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <array>

#include "editor/Editor.h"

namespace gsod {

// The effect's controller settings, as the effect description names them:
// control source 1 and 2 (Off, CC1..CC95, channel aftertouch, pitch bend)
// with their depths, and the send EQ switch. Each choice is an effect
// edit like a slider's, so it is sent, undone and kept with the sound.
class ControllerRow : public QWidget {
  Q_OBJECT
 public:
  static constexpr std::size_t kSources = 2;

  ControllerRow(Editor& editor, QWidget* parent);

  std::array<QComboBox*, kSources> sourceLists{};
  std::array<QScrollBar*, kSources> depthSliders{};
  std::array<QLabel*, kSources> depthReadouts{};
  QCheckBox* sendEqSwitch = nullptr;

  // The settings as the engine holds them.
  void showState();

 private:
  const EffectSetting& setting(std::uint8_t offset) const;

  Editor& editor_;
  // Offsets of source 1, depth 1, source 2, depth 2 and the send EQ switch.
  std::vector<std::uint8_t> offsets_;
};

}  // namespace gsod
