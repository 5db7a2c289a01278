#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

namespace gsod {

// The tone names of one tone map, narrowed by a filter ("dist" finds
// Distortion Guitar; a number finds that program). Picking an entry
// (double-click or Return) reports its program and bank.
class ToneBrowser : public QDialog {
  Q_OBJECT
 public:
  ToneBrowser(int toneMap, QWidget* parent);

  QLineEdit* filterEdit = nullptr;
  QListWidget* list = nullptr;

  // Shows only the entries whose name holds `text` (any case) or whose
  // program number starts with it.
  void applyFilter(const QString& text);

 signals:
  void tonePicked(int program, int bank);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pick(QListWidgetItem* item);
};

}  // namespace gsod
