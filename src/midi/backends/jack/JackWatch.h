#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _jack_client;

namespace gsod {

class JackClientRegistry;

// A port-less JACK client that watches the server our other clients talk
// to, without taking part in its cycles: it tells when the server is gone
// (so nothing waits on a dead one), follows its cycles, reports port
// changes, and lists and connects ports.
class JackWatch {
 public:
  // What changed in the server's ports, as JACK told it.
  struct PortEvent {
    enum class Kind { Registered, Unregistered, Connected, Disconnected, ServerGone };
    Kind kind = Kind::ServerGone;
    // The port (un)registered, or the sending end of a connection.
    std::string port;
    // The receiving end of a connection.
    std::string other;
  };
  using PortListener = std::function<void(const PortEvent&)>;

  // Connects to the running server (never starts one); null if none
  // runs, and while `clients` holds a client of a dead server. The watch
  // is noted in `clients` until it closes. A server that runs but refuses
  // us is reported once on stderr.
  static std::unique_ptr<JackWatch> connect(const std::string& clientName, JackClientRegistry& clients);
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  // False once the server has shut down or thrown us out.
  bool alive() const { return !dead_.load(std::memory_order_acquire); }
  std::uint32_t framesPerPeriod() const { return frames_.load(); }
  double periodMs() const;
  // The server's frame time at the start of its current cycle.
  std::uint32_t cycleStartFrame() const;

  // Waits until the server has started `n` more process cycles; false if
  // it died or `timeoutMs` passed first.
  bool waitCycles(std::uint32_t n, int timeoutMs) const;

  // Runs `changed` on JACK's own thread whenever a port is registered or
  // unregistered, connected or disconnected, and when the server goes,
  // in the order the server made the changes: one told of an unregistered
  // port knows it went even when one of its name has come since. One
  // function per listener, null stops the listener's.
  void setPortsChanged(const void* listener, PortListener changed);

  // True when the registered port `from` is connected to `to` in the
  // graph the clients run now (not in one the server has yet to apply).
  bool connectedNow(const std::string& from, const std::string& to) const;

  // Full names of every client's MIDI ports that send, or that receive.
  std::vector<std::string> midiOutputPorts() const;
  std::vector<std::string> midiInputPorts() const;

  // Asks the server to connect `from` to `to`: 0 when made, EEXIST when
  // it already was, anything else when refused.
  int connect(const std::string& from, const std::string& to) const;
  // Connects `from` to `to` and waits, up to `timeoutMs`, until the
  // connection is in the graph the clients run; false when refused or
  // never live.
  bool connectLive(const std::string& from, const std::string& to, int timeoutMs) const;

 private:
  JackWatch(_jack_client* client, JackClientRegistry& clients);
  // Full names of the ports of `type` (null: any) with all of `flags`.
  std::vector<std::string> ports(const char* type, unsigned long flags) const;
  std::uint32_t framesSince(std::uint32_t frame) const;
  static void onShutdown(void* self);
  static int onBufferSize(std::uint32_t frames, void* self);
  static int onSampleRate(std::uint32_t rate, void* self);
  static void onPortRegistration(std::uint32_t port, int registered, void* self);
  static void onPortConnect(std::uint32_t from, std::uint32_t to, int connected, void* self);
  // The name of a port by its ID; a port just unregistered keeps it.
  std::string portName(std::uint32_t id) const;
  void notifyPortsChanged(const PortEvent& event);

  _jack_client* client_;
  JackClientRegistry& clients_;
  std::atomic<bool> dead_{false};
  std::atomic<std::uint32_t> frames_{0};
  std::atomic<std::uint32_t> rate_{0};
  std::mutex portsChangedMutex_;
  std::map<const void*, PortListener> portsChanged_;
};

}  // namespace gsod
