#include "monitor/MonitorLog.h"

#include <algorithm>

#include "monitor/MessageDescriber.h"

namespace gsod {

namespace {

// Right-aligned so the columns line up for the first few hours of a run.
constexpr std::size_t kTimeWidth = 7;
constexpr const char* kTimeUnit = " ms";
constexpr const char* kColumnGap = "  ";
// Marks a line that came in; outgoing lines keep the format they always had.
constexpr const char* kIncomingMark = "IN";

void appendLine(std::string& out, const MonitorEntry& entry) {
  const std::string time = std::to_string(entry.timeMs);
  out.append(kTimeWidth - std::min(kTimeWidth, time.size()), ' ');
  out += time;
  out += kTimeUnit;
  if (entry.incoming) (out += kColumnGap) += kIncomingMark;
  for (const std::string* column : {&entry.hex, &entry.meaning}) {
    if (column->empty()) continue;
    out += kColumnGap;
    out += *column;
  }
  if (!entry.failure.empty()) {
    out += kColumnGap;
    (out += '[') += entry.failure;
    out += ']';
  }
}

}  // namespace

MonitorLog::MonitorLog(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void MonitorLog::append(std::int64_t timeMs, std::span<const std::uint8_t> bytes,
                        std::string meaning, std::string failure) {
  if (entries_.size() == capacity_) entries_.pop_front();
  entries_.push_back(
      MonitorEntry{nextSequence_++, timeMs, hexText(bytes), std::move(meaning), std::move(failure)});
}

void MonitorLog::appendIncoming(std::int64_t timeMs, std::span<const std::uint8_t> bytes,
                                std::string meaning) {
  append(timeMs, bytes, std::move(meaning));
  entries_.back().incoming = true;
}

void MonitorLog::clear() { entries_.clear(); }

std::size_t MonitorLog::indexFrom(std::uint64_t sequence) const {
  if (entries_.empty() || sequence <= entries_.front().sequence) return 0;
  // Sequences of held lines are consecutive, so the index is a difference.
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(sequence - entries_.front().sequence, entries_.size()));
}

std::string MonitorLog::text(std::size_t fromIndex) const {
  // One allocation for the whole batch: a burst's text is half a megabyte.
  constexpr std::size_t kLineOverhead = 32;  // time, unit, gaps, brackets, newline
  std::size_t length = 0;
  for (std::size_t i = fromIndex; i < entries_.size(); ++i) {
    const MonitorEntry& e = entries_[i];
    length += e.hex.size() + e.meaning.size() + e.failure.size() + kLineOverhead;
  }
  std::string out;
  out.reserve(length);
  for (std::size_t i = fromIndex; i < entries_.size(); ++i) {
    appendLine(out, entries_[i]);
    out += '\n';
  }
  return out;
}

std::string MonitorLog::lineText(const MonitorEntry& entry) {
  std::string line;
  appendLine(line, entry);
  return line;
}

}  // namespace gsod
