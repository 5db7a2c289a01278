#pragma once
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace gsod {

// A panel beside the window's controls, as high as the window whatever
// size the user gives it: a title line, a row under it, a row of three
// buttons, and a list filling the rest. While it shows it widens the
// window to make room, and gives the room back when it goes.
class SidePanel : public QWidget {
  Q_OBJECT
 public:
  // How much wider than the user made it the panel has the window now.
  int windowGrowth() const { return windowGrowth_; }

 protected:
  static constexpr int kTop = 8;
  static constexpr int kWindowMargin = 8;
  static constexpr int kGap = 6;
  static constexpr int kTitleHeight = 18;
  static constexpr int kRowTop = kTitleHeight + kGap;
  static constexpr int kRowHeight = 22;
  static constexpr int kButtonTop = kRowTop + kRowHeight + kGap;
  static constexpr int kButtonHeight = 25;
  static constexpr int kButtonCount = 3;
  static constexpr int kListTop = kButtonTop + kButtonHeight + kGap;

  SidePanel(int width, QWidget* window);

  // A button of the row, `column` 0 .. kButtonCount - 1 from the left.
  QPushButton* makeButton(const char* name, const QString& text, int column);
  // The list under the buttons, laid out on every resize.
  void setList(QWidget* list) { list_ = list; }
  // Last in the panel's set-up: as high as the window from now on, hidden.
  void followWindow();
  // The window as wide as the panel where it stands needs, the growth kept.
  void makeRoom();
  // The window back at the width it had before makeRoom.
  void giveRoomBack();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  QWidget* const window_;

 private:
  int heightInWindow() const;

  const int width_;
  QWidget* list_ = nullptr;
  int windowGrowth_ = 0;
};

}  // namespace gsod
