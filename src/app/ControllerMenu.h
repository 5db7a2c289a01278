#pragma once
#include <QObject>
#include <cstdint>

class QScrollBar;

namespace gsod {

class EditorInput;

// MIDI learn on a slider: its context menu teaches it the next control
// change arriving at the input, or forgets the one it has; its tooltip
// names the controller bound to it.
class ControllerMenu : public QObject {
  Q_OBJECT

 public:
  // Installs a menu owned by `slider`, for the setting at 40 03 `offset`.
  static void attach(QScrollBar* slider, EditorInput& input, std::uint8_t offset);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ControllerMenu(QScrollBar* slider, EditorInput& input, std::uint8_t offset);
  void showMenu(const QPoint& globalPos);
  // The slider's own tooltip, with the controller bound to it.
  QString toolTip() const;

  QScrollBar* slider_;
  EditorInput& input_;
  std::uint8_t offset_;
};

}  // namespace gsod
