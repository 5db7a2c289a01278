#pragma once
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include "app/MonitorListModel.h"
#include "editor/WireMonitor.h"

namespace gsod {

// The MIDI monitor: the lines of the wire monitor in a list, with pause,
// clear, copy and save. New lines are taken in on a short timer, all at
// once: the list makes the text of the rows it paints only, so a burst of
// messages never holds up the window.
class MonitorPanel : public QWidget {
  Q_OBJECT
 public:
  // How long new lines may wait before they are shown.
  static constexpr int kFlushDelayMs = 50;

  MonitorPanel(WireMonitor& monitor, QWidget* parent);
  ~MonitorPanel() override;

  QListView* lineView = nullptr;
  QToolButton* pauseButton = nullptr;
  QPushButton* clearButton = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* saveButton = nullptr;

  // Shows every waiting line now (tests).
  void flushNow();
  bool flushPending() const { return flushTimer_.isActive(); }
  // Writes every line to the file; false when it could not be written.
  bool saveTo(const QString& path) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void flush();
  void onClearClicked();
  void onCopyClicked();
  void onSaveClicked();

 private:
  WireMonitor& monitor_;
  MonitorListModel model_;
  QTimer flushTimer_;
};

}  // namespace gsod
