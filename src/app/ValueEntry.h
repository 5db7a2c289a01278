#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <functional>

#include "effect/EffectSetting.h"

namespace gsod {

// Typing a slider's value: a double-click on its readout, or Return on the
// focused slider, opens a small edit over the readout holding the reading.
// Return applies what was typed, read in the setting's own terms ("L20",
// "Distortion", "+6dB"); a text that means no value, Escape or leaving the
// edit changes nothing.
class ValueEntry : public QObject {
  Q_OBJECT
 public:
  // Owned by `slider`; `setting` must outlive it.
  static ValueEntry* attach(QScrollBar* slider, QLabel* readout, const EffectSetting& setting,
                            std::function<void(int)> apply);

  // The open edit, null when none.
  QLineEdit* edit() const { return edit_; }
  void open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ValueEntry(QScrollBar* slider, QLabel* readout, const EffectSetting& setting,
             std::function<void(int)> apply);
  void close(bool applyTyped, bool focusSlider);

  QScrollBar* slider_;
  QLabel* readout_;
  const EffectSetting& setting_;
  std::function<void(int)> apply_;
  QPointer<QLineEdit> edit_;
};

// The selected part's pan, typed like an effect pan (L64 .. 0 .. R63).
const EffectSetting& sourcePanSetting();

}  // namespace gsod
