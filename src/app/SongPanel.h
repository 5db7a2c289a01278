#pragma once
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <cstdint>

#include "app/SidePanel.h"

namespace gsod {

class SongSession;

// The open song's effect points beside the window's controls, right of
// the library when that shows: one row per point (its bar:beat:tick and
// what it sets, a changed one in bold), the chosen row being the point
// the editor shows; a bar to put a new point at, and the point's commands
// (new point at that bar, Ctrl+Shift+N; delete the chosen one). Shown
// while a song is open; it widens the window to make room and gives the
// room back when it goes.
class SongPanel : public SidePanel {
  Q_OBJECT
 public:
  enum Column { kPositionColumn, kSummaryColumn };

  SongPanel(SongSession& session, QWidget& beside, QWidget* window);

  QLabel* titleLabel = nullptr;
  QComboBox* cursorList = nullptr;
  QPushButton* newPointButton = nullptr;
  QPushButton* deleteButton = nullptr;
  QPushButton* saveButton = nullptr;
  QTreeWidget* pointList = nullptr;
  QAction* newPointAction = nullptr;
  QAction* deletePointAction = nullptr;

  // Shows the session again: whether a song is open, its name, its
  // points and the chosen one, the bars a new point can go at.
  void showSong();
  // Right of `beside` when that shows, else in its place.
  void place();
  // The tick a new point goes at: the bar chosen in the cursor list.
  std::uint32_t cursorTick() const;

 private:
  void onRowChosen();
  void addPoint();
  void deletePoint();
  void showPoints();
  void showCursor();

  SongSession& session_;
  QWidget& beside_;
  // Set while the rows are rebuilt, so choosing a row there chooses no point.
  bool showing_ = false;
};

}  // namespace gsod
