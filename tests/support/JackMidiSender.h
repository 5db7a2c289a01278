#pragma once
#include <jack/jack.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace gsod::test {

// A JACK client of the test's own on a named server, with one MIDI output
// port "<client>:out" that sends scripted events: each queued cycle's
// events go out in one process cycle, in order, a cycle after another.
// Failures are reported with ADD_FAILURE and a false result.
class JackMidiSender {
 public:
  using Event = std::vector<std::uint8_t>;

  JackMidiSender(std::string client, std::string serverName);
  ~JackMidiSender();
  JackMidiSender(const JackMidiSender&) = delete;
  JackMidiSender& operator=(const JackMidiSender&) = delete;

  // Opens the client, registers the port and activates it.
  bool start();
  std::string port() const { return client_ + ":out"; }
  // Ports the output port is connected to now.
  std::vector<std::string> connections() const;

  void queueCycle(std::vector<Event> events);
  // Waits until every queued cycle went out; false if one did not fit the
  // port's buffer or the time ran out.
  bool waitSent(int timeoutMs = 5000);

 private:
  static int onProcess(jack_nframes_t frames, void* self);

  std::string client_;
  std::string serverName_;
  jack_client_t* jack_ = nullptr;
  jack_port_t* out_ = nullptr;
  // Shared with the process thread, which skips a cycle rather than wait.
  std::mutex mutex_;
  std::deque<std::vector<Event>> cycles_;
  bool writeFailed_ = false;
};

}  // namespace gsod::test
