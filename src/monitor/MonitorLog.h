#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

namespace gsod {

// One monitor line: a message that went out, or failed to ("error3"), or
// one that came in at the input.
struct MonitorEntry {
  std::uint64_t sequence = 0;  // 0 for the first line ever added, never reused
  std::int64_t timeMs = 0;     // since start
  std::string hex;             // "F0 41 10 ... F7"
  std::string meaning;         // "GS reset"
  std::string failure;         // empty when the send succeeded
  bool incoming = false;       // came in at the input
};

// The monitor's lines, newest last, at most `capacity` of them: the oldest
// goes when a new one comes. Appending is O(1).
//
// A view keeps the sequence it will look at next (endSequence() when it last
// looked) and takes only what came since with indexFrom()/text(), so it can
// add lines in batches.
class MonitorLog {
 public:
  static constexpr std::size_t kMaxLines = 10000;

  explicit MonitorLog(std::size_t capacity = kMaxLines);

  void append(std::int64_t timeMs, std::span<const std::uint8_t> bytes, std::string meaning,
              std::string failure = {});
  // A line for what came in at the input.
  void appendIncoming(std::int64_t timeMs, std::span<const std::uint8_t> bytes, std::string meaning);

  // Drops every line; sequences go on from where they were.
  void clear();

  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }
  const MonitorEntry& at(std::size_t index) const { return entries_.at(index); }  // 0 = oldest

  // The sequence the next added line will get.
  std::uint64_t endSequence() const { return nextSequence_; }
  // Index of the first held line whose sequence is `sequence` or later;
  // size() when there is none.
  std::size_t indexFrom(std::uint64_t sequence) const;

  // The lines from `fromIndex` on, each ending in '\n'; text() is the whole
  // log for copy and save.
  std::string text(std::size_t fromIndex = 0) const;

  // "   1234 ms  F0 41 10 42 12 40 00 7F 00 41 F7  GS reset", then
  // "  [error3]" for a failed send; an incoming line has "IN" after the
  // time: "   1250 ms  IN  90 3C 64  Note On ...".
  static std::string lineText(const MonitorEntry& entry);

 private:
  std::size_t capacity_;
  std::deque<MonitorEntry> entries_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace gsod
