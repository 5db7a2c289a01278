#pragma once
#include <QObject>

class QScrollBar;

namespace gsod {

class Editor;

// Tells the editor when a gesture on a slider begins and ends: a mouse
// press to its release (a drag, a held arrow) or a key press to its real
// release (a held arrow key repeats in between). Moves within one gesture
// are one undo step. It consumes no event.
class SliderGestureFilter : public QObject {
  Q_OBJECT

 public:
  // Installs a filter owned by `bar`.
  static void install(QScrollBar* bar, Editor& editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SliderGestureFilter(QScrollBar* bar, Editor& editor);
  Editor& editor_;
};

}  // namespace gsod
