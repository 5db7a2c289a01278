#pragma once
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

class QScrollBar;

namespace gsod {

class EditorInput;
class EffectCatalog;

// MIDI learn made visible while a slider waits for its knob: a frame
// round that slider and the status line's prompt. The wait's length is
// the engine's; the timer here only wakes the engine when it runs out.
class LearnIndicator : public QObject {
  Q_OBJECT

 public:
  // The slider shown for a setting of the shown type, null when none.
  using SliderLookup = std::function<QScrollBar*(std::uint8_t offset)>;

  LearnIndicator(EditorInput& input, const EffectCatalog& catalog, SliderLookup slider, QObject* parent);

  // Learning began or ended, or the page changed: frames the slider
  // waiting (if it is shown) and sets the timer.
  void refresh();
  // The status line while a slider waits, "" when none does.
  QString prompt() const;
  // The frame round the waiting slider; null when none is shown.
  QFrame* marker() const { return marker_; }

 private:
  EditorInput& input_;
  const EffectCatalog& catalog_;
  SliderLookup slider_;
  QPointer<QFrame> marker_;
  QTimer expiry_;
};

}  // namespace gsod
