#include "app/SongPanel.h"

#include <QFont>
#include <QHeaderView>
#include <QKeySequence>
#include <QSignalBlocker>
#include <algorithm>

#include "editor/SongSession.h"

namespace gsod {

namespace {

// Inside the panel: the song's name, the bar for a new point, a row of
// buttons, the points filling the rest.
constexpr int kPanelWidth = 280;
constexpr int kCursorLabelWidth = 80;
constexpr int kPositionColumnWidth = 72;

QString fromBytes(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

SongPanel::SongPanel(SongSession& session, QWidget& beside, QWidget* window)
    : SidePanel(kPanelWidth, window), session_(session), beside_(beside) {
  setObjectName(QStringLiteral("songPanel"));
  titleLabel = new QLabel(this);
  titleLabel->setObjectName(QStringLiteral("songTitle"));
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setGeometry(0, 0, kPanelWidth, kTitleHeight);
  auto* cursorLabel = new QLabel(tr("New point at bar"), this);
  // As wide as its text in any language, the list taking the rest.
  const int labelWidth = std::max(kCursorLabelWidth, cursorLabel->sizeHint().width() + kGap);
  cursorLabel->setGeometry(0, kRowTop, labelWidth, kRowHeight);
  cursorList = new QComboBox(this);
  cursorList->setObjectName(QStringLiteral("songCursor"));
  cursorList->setFocusPolicy(Qt::ClickFocus);
  cursorList->setGeometry(labelWidth, kRowTop, kPanelWidth - labelWidth, kRowHeight);
  cursorLabel->setBuddy(cursorList);

  newPointAction = new QAction(tr("New effect point here"), window);
  newPointAction->setObjectName(QStringLiteral("NewPointAction"));
  newPointAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+N")));
  newPointAction->setShortcutContext(Qt::WindowShortcut);
  window->addAction(newPointAction);
  deletePointAction = new QAction(tr("Delete effect point"), window);
  deletePointAction->setObjectName(QStringLiteral("DeletePointAction"));
  newPointButton = makeButton("songNewPoint", tr("New point"), 0);
  newPointButton->setToolTip(tr("%1 (%2)").arg(newPointAction->text(),
                                               newPointAction->shortcut().toString(QKeySequence::NativeText)));
  deleteButton = makeButton("songDeletePoint", tr("Delete"), 1);
  deleteButton->setToolTip(deletePointAction->text());
  saveButton = makeButton("songSave", tr("Save song"), 2);

  pointList = new QTreeWidget(this);
  pointList->setObjectName(QStringLiteral("songPoints"));
  pointList->setFocusPolicy(Qt::ClickFocus);
  pointList->setRootIsDecorated(false);
  pointList->setUniformRowHeights(true);
  pointList->setHeaderLabels({tr("Position"), tr("Sets")});
  pointList->header()->setStretchLastSection(true);
  pointList->setColumnWidth(kPositionColumn, kPositionColumnWidth);
  setList(pointList);
  // Delete on the list deletes the chosen point.
  auto* deleteKey = new QAction(pointList);
  deleteKey->setShortcut(QKeySequence::Delete);
  deleteKey->setShortcutContext(Qt::WidgetShortcut);
  pointList->addAction(deleteKey);

  connect(newPointAction, &QAction::triggered, this, &SongPanel::addPoint);
  connect(newPointButton, &QPushButton::clicked, newPointAction, &QAction::trigger);
  connect(deletePointAction, &QAction::triggered, this, &SongPanel::deletePoint);
  connect(deleteButton, &QPushButton::clicked, deletePointAction, &QAction::trigger);
  connect(deleteKey, &QAction::triggered, deletePointAction, &QAction::trigger);
  connect(pointList, &QTreeWidget::currentItemChanged, this, &SongPanel::onRowChosen);

  followWindow();
  showSong();
}

void SongPanel::showSong() {
  const bool open = session_.isOpen();
  newPointAction->setEnabled(open);
  deletePointAction->setEnabled(open && session_.points().size() > 1);
  newPointButton->setEnabled(newPointAction->isEnabled());
  deleteButton->setEnabled(deletePointAction->isEnabled());
  saveButton->setEnabled(open && session_.isModified());
  if (open) {
    titleLabel->setText(session_.isModified() ? tr("%1 (changed)").arg(fromBytes(session_.songName()))
                                              : fromBytes(session_.songName()));
    showCursor();
    showPoints();
  }
  if (open == isHidden()) {
    setVisible(open);
    place();
  }
}

void SongPanel::showPoints() {
  const std::vector<SongPointView> points = session_.points();
  const std::optional<int> current = session_.currentPoint();
  showing_ = true;
  pointList->clear();
  for (const SongPointView& point : points) {
    auto* item = new QTreeWidgetItem(pointList, {fromBytes(point.position), fromBytes(point.summary)});
    QFont font = item->font(kPositionColumn);
    font.setBold(point.changed);
    item->setFont(kPositionColumn, font);
    item->setFont(kSummaryColumn, font);
    const QString where = tr("Track %1, tick %2").arg(point.track + 1).arg(point.tick);
    const QString tip = point.changed ? tr("%1; changed, written when the song is saved").arg(where) : where;
    item->setToolTip(kPositionColumn, tip);
    item->setToolTip(kSummaryColumn, tr("%1\n%2").arg(fromBytes(point.summary), tip));
  }
  if (current) pointList->setCurrentItem(pointList->topLevelItem(*current));
  showing_ = false;
}

void SongPanel::showCursor() {
  const std::vector<SongPosition> bars = session_.bars();
  const QVariant kept = cursorList->currentData();
  const QSignalBlocker block(cursorList);
  cursorList->clear();
  for (const SongPosition& bar : bars) cursorList->addItem(fromBytes(bar.text), QVariant::fromValue(bar.tick));
  const int keptRow = kept.isValid() ? cursorList->findData(kept) : -1;
  cursorList->setCurrentIndex(std::max(keptRow, 0));
}

std::uint32_t SongPanel::cursorTick() const { return cursorList->currentData().value<std::uint32_t>(); }

void SongPanel::onRowChosen() {
  if (showing_) return;
  const int row = pointList->currentIndex().row();
  if (row >= 0 && row != session_.currentPoint()) session_.choosePoint(row);
}

void SongPanel::addPoint() {
  if (session_.isOpen()) session_.addPointAt(cursorTick());
}

void SongPanel::deletePoint() {
  // The last point left is refused; the action is off then anyway.
  if (const std::optional<int> current = session_.currentPoint()) session_.removePoint(*current);
}

void SongPanel::place() {
  giveRoomBack();
  // Hidden, not invisible: the window itself may not show yet.
  const int left = beside_.isHidden() ? beside_.x() : beside_.geometry().right() + 1 + kWindowMargin;
  move(left, kTop);
  if (!isHidden()) makeRoom();
}

}  // namespace gsod
