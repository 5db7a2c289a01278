#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "midi/backends/recording/RecordingOutService.h"

namespace gsod::test {

inline std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%s%02X", s.empty() ? "" : " ", b);
    s += buf;
  }
  return s;
}

// "t=<ms> <op> <bytes or device> [=<result>]" for each call that reaches
// the port (device queries left out), to compare whole schedules at once.
inline std::vector<std::string> schedule(const RecordingOutService& svc, bool withPrepare = false) {
  using Op = RecordingOutService::Op;
  std::vector<std::string> out;
  for (const auto& c : svc.calls()) {
    if (c.op == Op::DeviceCount || c.op == Op::DeviceName) continue;
    if (c.op == Op::Prepare && !withPrepare) continue;
    std::string line = "t=" + std::to_string(c.atUs / 1000) + " " + opName(c.op);
    if (c.op == Op::Open) line += " " + std::to_string(c.deviceId);
    if (!c.bytes.empty()) line += " " + hex(c.bytes);
    if (c.result != MidiResult::NoError) line += " =" + std::to_string(code(c.result));
    out.push_back(line);
  }
  return out;
}

// Only what went out on the wire successfully, as hex lines.
inline std::vector<std::string> wire(const RecordingOutService& svc) {
  using Op = RecordingOutService::Op;
  std::vector<std::string> out;
  for (const auto& c : svc.calls())
    if ((c.op == Op::Short || c.op == Op::Long) && c.result == MidiResult::NoError)
      out.push_back(hex(c.bytes));
  return out;
}

// The wire as "+<ms> <bytes>", offsets from `sinceMs`.
inline std::vector<std::string> wireSince(const RecordingOutService& svc, std::int64_t sinceMs) {
  using Op = RecordingOutService::Op;
  std::vector<std::string> out;
  for (const auto& c : svc.calls())
    if ((c.op == Op::Short || c.op == Op::Long) && c.result == MidiResult::NoError)
      out.push_back("+" + std::to_string(c.atUs / 1000 - sinceMs) + " " + hex(c.bytes));
  return out;
}

}  // namespace gsod::test
