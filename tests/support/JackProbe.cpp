#include "support/JackProbe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace gsod::test {

JackProbe::JackProbe(std::string serverName) : serverName_(std::move(serverName)) {}

jack_client_t* JackProbe::open() const {
  jack_status_t status{};
  return jack_client_open("gsod-peer-probe",
                          static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                          serverName_.c_str());
}

bool JackProbe::waitForPort(const std::string& port, const ChildProcess& owner, int timeoutMs) const {
  jack_client_t* probe = open();
  if (!probe) {
    ADD_FAILURE() << "no JACK server to wait for " << port << " on";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool found = false;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    found = jack_port_by_name(probe, port.c_str()) != nullptr;
    if (!found) {
      if (owner.exited()) break;
      sleepMs(20);
    }
  }
  jack_client_close(probe);
  if (!found) ADD_FAILURE() << "port " << port << " did not appear:\n" << owner.readLog();
  return found;
}

// Connects a port of an active probe client of ours to `port` until the
// server takes it: only then is the port's client active.
bool JackProbe::waitUntilActive(const std::string& port, const ChildProcess& owner,
                                int timeoutMs) const {
  jack_client_t* probe = open();
  if (!probe) {
    ADD_FAILURE() << "no JACK server to probe " << port << " on";
    return false;
  }
  jack_port_t* out = jack_port_register(probe, "probe", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  bool active = false;
  if (out && jack_activate(probe) == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!active && std::chrono::steady_clock::now() < deadline && !owner.exited()) {
      const int rc = jack_connect(probe, jack_port_name(out), port.c_str());
      active = rc == 0 || rc == EEXIST;
      if (!active) sleepMs(10);
    }
    if (active) jack_disconnect(probe, jack_port_name(out), port.c_str());
  }
  jack_client_close(probe);
  if (!active) ADD_FAILURE() << "the client of " << port << " did not become active:\n" << owner.readLog();
  return active;
}

bool JackProbe::waitForPortGone(const std::string& port, int timeoutMs) const {
  jack_client_t* probe = open();
  if (!probe) return true;  // no server, no port
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool gone = false;
  while (!(gone = jack_port_by_name(probe, port.c_str()) == nullptr) &&
         std::chrono::steady_clock::now() < deadline)
    sleepMs(10);
  jack_client_close(probe);
  return gone;
}

}  // namespace gsod::test
