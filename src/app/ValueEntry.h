#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <functional>
#include <string>

namespace gsod {

// Typing a slider's value: a double-click on its readout, or Return on the
// focused slider, opens a small edit over the readout holding the reading.
// Return offers what was typed to `apply`, which reads it in the
// setting's own terms ("L20", "Distortion", "+6dB"); a text it refuses
// stays in the edit for correction (the engine says why on the status
// line). Escape or leaving the edit changes nothing.
class ValueEntry : public QObject {
  Q_OBJECT
 public:
  // The typed text, applied or refused (false).
  using Apply = std::function<bool(const std::string& text)>;
  // Owned by `slider`.
  static ValueEntry* attach(QScrollBar* slider, QLabel* readout, Apply apply);

  // The open edit, null when none.
  QLineEdit* edit() const { return edit_; }
  void open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ValueEntry(QScrollBar* slider, QLabel* readout, Apply apply);
  void close(bool focusSlider);
  // Return: the edit closes once its text is taken.
  void submit();

  QScrollBar* slider_;
  QLabel* readout_;
  Apply apply_;
  QPointer<QLineEdit> edit_;
};

}  // namespace gsod
