#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace gsod {

// A classic up-down button: two stacked arrows that step an integer
// position and write it as decimal text into an associated edit box.
// The edit's own textChanged is the change event.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  void setRange(int min, int max);
  void setWrap(bool wrap);
  // Initial set-up only: writes no text and emits nothing.
  void setPosition(int pos);
  int position() const;
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  bool wraps() const { return wrap_; }

  // Up/Down arrow keys pressed in `edit` step this button.
  void setAssociate(QLineEdit* edit);
  QLineEdit* associate() const { return edit_; }

 public slots:
  void stepUp();
  void stepDown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void stepBy(int delta);
  // Returns true when the key was an arrow this widget handles.
  bool handleKey(int key);

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* edit_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  bool wrap_ = false;
};

}  // namespace gsod
