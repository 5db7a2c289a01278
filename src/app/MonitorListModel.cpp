#include "app/MonitorListModel.h"

#include <algorithm>

namespace gsod {

MonitorListModel::MonitorListModel(const MonitorLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log), first_(logFront()) {}

std::uint64_t MonitorListModel::logFront() const {
  return log_.size() == 0 ? log_.endSequence() : log_.at(0).sequence;
}

int MonitorListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant MonitorListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const std::uint64_t sequence = first_ + static_cast<std::uint64_t>(index.row());
  const std::size_t at = log_.indexFrom(sequence);
  // A row the log has dropped since the last refresh shows nothing.
  if (at >= log_.size() || log_.at(at).sequence != sequence) return QString();
  const std::string line = MonitorLog::lineText(log_.at(at));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

bool MonitorListModel::refresh() {
  const std::uint64_t front = logFront();
  const std::uint64_t end = log_.endSequence();
  const std::uint64_t shownEnd = first_ + static_cast<std::uint64_t>(rows_);
  // Cleared, or every shown row dropped: start over.
  if (front >= shownEnd || end < shownEnd) {
    beginResetModel();
    first_ = front;
    rows_ = static_cast<int>(end - front);
    endResetModel();
    return rows_ > 0;
  }
  if (front > first_) {
    const int gone = static_cast<int>(front - first_);
    beginRemoveRows({}, 0, gone - 1);
    first_ = front;
    rows_ -= gone;
    endRemoveRows();
  }
  if (end > shownEnd) {
    const int added = static_cast<int>(end - shownEnd);
    beginInsertRows({}, rows_, rows_ + added - 1);
    rows_ += added;
    endInsertRows();
    return true;
  }
  return false;
}

}  // namespace gsod
