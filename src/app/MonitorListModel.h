#pragma once
#include <QAbstractListModel>
#include <cstdint>

#include "monitor/MonitorLog.h"

namespace gsod {

// The monitor's lines as a list model over the log itself: a row is the
// log entry of sequence first + row, and its text is made only when a view
// paints it. The log changes between refreshes; refresh() tells the views
// which rows went at the top and came at the bottom, so ten thousand new
// lines cost two signals, not ten thousand text blocks.
class MonitorListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit MonitorListModel(const MonitorLog& log, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Brings the rows up to the log; true when rows were added.
  bool refresh();

 private:
  std::uint64_t logFront() const;

  const MonitorLog& log_;
  std::uint64_t first_ = 0;  // sequence of row 0
  int rows_ = 0;
};

}  // namespace gsod
