#include "midi/backends/rtmidi/JackConnectionCheck.h"

#if GSOD_HAVE_JACK

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <utility>

#include "midi/backends/rtmidi/JackWatch.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"

namespace gsod {

namespace {
// A connection carries messages once it shows in the graph clients read,
// usually a cycle after it is made. A connection still missing after this
// many cycles is asked for again (asking at once would make the server
// log an error for every open).
constexpr std::uint32_t kAskAgainCycles = 8;
// A client overrunning its cycles delays graph changes: how long an
// accepted connection may take to go live, far more than any xrun seen.
constexpr int kLiveWithinMs = 500;
}  // namespace

JackConnectionCheck::JackConnectionCheck(const JackWatch& watch, const RtMidiApiOut& out,
                                         std::string portName)
    : watch_(watch), out_(out), portName_(std::move(portName)), before_(ownPorts()) {}

std::vector<std::string> JackConnectionCheck::ownPorts() const {
  std::vector<std::string> own;
  const std::string suffix = ":" + portName_;
  for (std::string& name : watch_.outputPorts())
    if (out_.isOwnPort(name) && name.ends_with(suffix)) own.push_back(std::move(name));
  return own;
}

bool JackConnectionCheck::live(const std::string& target) const {
  std::string mine;
  for (std::string& name : ownPorts())
    if (std::find(before_.begin(), before_.end(), name) == before_.end()) mine = std::move(name);
  if (mine.empty()) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLiveWithinMs);
  bool accepted = false;
  for (std::uint32_t cycles = 0;; ++cycles) {
    if (watch_.connectedNow(mine, target)) return true;
    if (!accepted && cycles >= kAskAgainCycles) {
      if (const int r = watch_.connect(mine, target); r != 0 && r != EEXIST) return false;
      accepted = true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !watch_.waitCycles(1, static_cast<int>(left.count()))) return false;
  }
}

}  // namespace gsod

#endif  // GSOD_HAVE_JACK
