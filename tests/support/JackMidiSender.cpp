#include "support/JackMidiSender.h"

#include <gtest/gtest.h>
#include <jack/midiport.h>

#include <chrono>
#include <utility>

#include "support/ChildProcess.h"

namespace gsod::test {

namespace {
constexpr int kPollMs = 5;
}  // namespace

JackMidiSender::JackMidiSender(std::string client, std::string serverName)
    : client_(std::move(client)), serverName_(std::move(serverName)) {}

JackMidiSender::~JackMidiSender() {
  if (jack_) jack_client_close(jack_);
}

bool JackMidiSender::start() {
  jack_status_t status{};
  jack_ = jack_client_open(client_.c_str(),
                           static_cast<jack_options_t>(JackNoStartServer | JackUseExactName | JackServerName),
                           &status, serverName_.c_str());
  if (!jack_) {
    ADD_FAILURE() << "cannot open the JACK client " << client_ << " (status 0x" << std::hex << status << ")";
    return false;
  }
  jack_on_shutdown(jack_, [](void*) {}, nullptr);
  out_ = jack_port_register(jack_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (!out_ || jack_set_process_callback(jack_, &JackMidiSender::onProcess, this) != 0 ||
      jack_activate(jack_) != 0) {
    ADD_FAILURE() << "cannot register and activate " << port();
    return false;
  }
  return true;
}

std::vector<std::string> JackMidiSender::connections() const {
  std::vector<std::string> names;
  const char** ports = jack_port_get_all_connections(jack_, out_);
  if (!ports) return names;
  for (const char** name = ports; *name; ++name) names.emplace_back(*name);
  jack_free(ports);
  return names;
}

void JackMidiSender::queueCycle(std::vector<Event> events) {
  std::lock_guard lock(mutex_);
  cycles_.push_back(std::move(events));
}

bool JackMidiSender::waitSent(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (writeFailed_) {
        ADD_FAILURE() << "an event did not fit the buffer of " << port();
        return false;
      }
      if (cycles_.empty()) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << port() << " did not send its events within " << timeoutMs << " ms";
      return false;
    }
    sleepMs(kPollMs);
  }
}

int JackMidiSender::onProcess(jack_nframes_t frames, void* self) {
  auto* me = static_cast<JackMidiSender*>(self);
  void* buffer = jack_port_get_buffer(me->out_, frames);
  jack_midi_clear_buffer(buffer);
  std::unique_lock lock(me->mutex_, std::try_to_lock);
  if (!lock.owns_lock() || me->cycles_.empty()) return 0;
  // One event a frame, in order.
  jack_nframes_t frame = 0;
  for (const Event& e : me->cycles_.front())
    if (frame >= frames || jack_midi_event_write(buffer, frame++, e.data(), e.size()) != 0)
      me->writeFailed_ = true;
  me->cycles_.pop_front();
  return 0;
}

}  // namespace gsod::test
