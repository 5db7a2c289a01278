#include "midi/backends/jack/JackWatch.h"

#include <jack/jack.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "midi/backends/jack/JackClientRegistry.h"
#include "midi/backends/jack/JackLibraryMessages.h"

namespace gsod {

namespace {
// How often a wait looks at the server's frame time again.
constexpr auto kPollInterval = std::chrono::microseconds(500);

// No server at all is the usual case of a machine without JACK, not an
// error: the device list simply has no JACK ports.
bool serverMissing(jack_status_t status) { return (status & JackServerFailed) != 0; }
}  // namespace

std::unique_ptr<JackWatch> JackWatch::connect(const std::string& clientName, JackClientRegistry& clients) {
  if (clients.deadClientLeft()) return nullptr;
  jack_status_t status{};
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (!client) {
    if (!serverMissing(status)) JackLibraryMessages::reportRefusalOnce(status);
    return nullptr;
  }
  std::unique_ptr<JackWatch> watch(new JackWatch(client, clients));
  // No process callback: a client without one stays out of the server's
  // cycles, and libjack gives it no real-time thread. Its notifications
  // below take locks and allocate (the listeners' mutexes, the registry's),
  // so they must never come on a real-time thread.
  jack_on_shutdown(client, &JackWatch::onShutdown, watch.get());
  jack_set_buffer_size_callback(client, &JackWatch::onBufferSize, watch.get());
  jack_set_sample_rate_callback(client, &JackWatch::onSampleRate, watch.get());
  jack_set_port_registration_callback(client, &JackWatch::onPortRegistration, watch.get());
  jack_set_port_connect_callback(client, &JackWatch::onPortConnect, watch.get());
  watch->frames_ = jack_get_buffer_size(client);
  watch->rate_ = jack_get_sample_rate(client);
  if (jack_activate(client) != 0) return nullptr;  // the destructor closes it
  return watch;
}

JackWatch::JackWatch(_jack_client* client, JackClientRegistry& clients) : client_(client), clients_(clients) {
  clients_.note(dead_);
}

JackWatch::~JackWatch() {
  // Closing after a shutdown only frees the client's side; it does not
  // talk to the (gone) server.
  if (client_) jack_client_close(client_);
  clients_.forget(dead_);
}

double JackWatch::periodMs() const {
  const std::uint32_t rate = rate_.load();
  return rate ? 1000.0 * frames_.load() / rate : 0.0;
}

std::uint32_t JackWatch::cycleStartFrame() const {
  // The server keeps the frame time of its current cycle in memory it
  // shares with every client: reading it wakes no thread, ours or its.
  return jack_last_frame_time(client_);
}

std::uint32_t JackWatch::framesSince(std::uint32_t frame) const {
  return cycleStartFrame() - frame;  // modulo 2^32: right across the wrap
}

void JackWatch::onShutdown(void* self) {
  auto* watch = static_cast<JackWatch*>(self);
  watch->dead_.store(true, std::memory_order_release);
  // Every port of the server went with it.
  watch->notifyPortsChanged(PortEvent{PortEvent::Kind::ServerGone, {}, {}});
}

std::string JackWatch::portName(std::uint32_t id) const {
  const jack_port_t* port = jack_port_by_id(client_, id);
  const char* name = port ? jack_port_name(port) : nullptr;
  return name ? name : "";
}

void JackWatch::onPortRegistration(std::uint32_t port, int registered, void* self) {
  auto* watch = static_cast<JackWatch*>(self);
  using Kind = PortEvent::Kind;
  watch->notifyPortsChanged(
      PortEvent{registered ? Kind::Registered : Kind::Unregistered, watch->portName(port), {}});
}

void JackWatch::onPortConnect(std::uint32_t from, std::uint32_t to, int connected, void* self) {
  auto* watch = static_cast<JackWatch*>(self);
  using Kind = PortEvent::Kind;
  watch->notifyPortsChanged(PortEvent{connected ? Kind::Connected : Kind::Disconnected,
                                      watch->portName(from), watch->portName(to)});
}

void JackWatch::setPortsChanged(const void* listener, PortListener changed) {
  std::lock_guard lock(portsChangedMutex_);
  if (changed) portsChanged_[listener] = std::move(changed);
  else portsChanged_.erase(listener);
}

void JackWatch::notifyPortsChanged(const PortEvent& event) {
  std::lock_guard lock(portsChangedMutex_);
  for (const auto& [listener, changed] : portsChanged_) changed(event);
}

int JackWatch::onBufferSize(std::uint32_t frames, void* self) {
  static_cast<JackWatch*>(self)->frames_.store(frames);
  return 0;
}

int JackWatch::onSampleRate(std::uint32_t rate, void* self) {
  static_cast<JackWatch*>(self)->rate_.store(rate);
  return 0;
}

bool JackWatch::connectedNow(const std::string& from, const std::string& to) const {
  // By port, not by name: a port closed and opened again under the same
  // name keeps its old connection in the running graph until the server
  // applies the change.
  const jack_port_t* port = jack_port_by_name(client_, from.c_str());
  return port && jack_port_connected_to(port, to.c_str()) == 1;
}

std::vector<std::string> JackWatch::midiOutputPorts() const {
  return ports(JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
}

std::vector<std::string> JackWatch::midiInputPorts() const {
  return ports(JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
}

std::vector<std::string> JackWatch::ports(const char* type, unsigned long flags) const {
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client_, nullptr, type, flags);
  if (!ports) return names;
  for (const char** name = ports; *name; ++name) names.emplace_back(*name);
  jack_free(ports);
  return names;
}

int JackWatch::connect(const std::string& from, const std::string& to) const {
  return jack_connect(client_, from.c_str(), to.c_str());
}

bool JackWatch::connectLive(const std::string& from, const std::string& to, int timeoutMs) const {
  if (const int r = connect(from, to); r != 0 && r != EEXIST) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!connectedNow(from, to)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !waitCycles(1, static_cast<int>(left.count()))) return false;
  }
  return true;
}

bool JackWatch::waitCycles(std::uint32_t n, int timeoutMs) const {
  // The frame time of a server that has gone is not read at all.
  if (!alive()) return false;
  const std::uint32_t from = cycleStartFrame();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (!alive()) return false;
    if (framesSince(from) >= n * framesPerPeriod()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace gsod
