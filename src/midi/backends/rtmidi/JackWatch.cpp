#include "midi/backends/rtmidi/JackWatch.h"

#if GSOD_HAVE_JACK

#include <jack/jack.h>

#include <chrono>
#include <thread>

namespace gsod {

namespace {
// A write window ends once this many cycles have started after it: the
// cycle before the last of them ran wholly after the window was opened,
// so the RtMidi client has drained everything written before the window.
constexpr std::uint64_t kDrainCycles = 3;
}  // namespace

std::unique_ptr<JackWatch> JackWatch::connect(const std::string& clientName) {
  jack_status_t status{};
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (!client) return nullptr;
  std::unique_ptr<JackWatch> watch(new JackWatch(client));
  jack_on_shutdown(client, &JackWatch::onShutdown, watch.get());
  jack_set_process_callback(client, &JackWatch::onProcess, watch.get());
  jack_set_buffer_size_callback(client, &JackWatch::onBufferSize, watch.get());
  jack_set_sample_rate_callback(client, &JackWatch::onSampleRate, watch.get());
  watch->frames_ = jack_get_buffer_size(client);
  watch->rate_ = jack_get_sample_rate(client);
  if (jack_activate(client) != 0) return nullptr;  // the destructor closes it
  return watch;
}

JackWatch::JackWatch(_jack_client* client) : client_(client) {}

JackWatch::~JackWatch() {
  // Closing after a shutdown only frees the client's side; it does not
  // talk to the (gone) server.
  if (client_) jack_client_close(client_);
}

double JackWatch::periodMs() const {
  const std::uint32_t rate = rate_.load();
  return rate ? 1000.0 * frames_.load() / rate : 0.0;
}

int JackWatch::onProcess(std::uint32_t, void* self) {
  static_cast<JackWatch*>(self)->cycles_.fetch_add(1, std::memory_order_acq_rel);
  return 0;
}

void JackWatch::onShutdown(void* self) {
  static_cast<JackWatch*>(self)->dead_.store(true, std::memory_order_release);
}

int JackWatch::onBufferSize(std::uint32_t frames, void* self) {
  static_cast<JackWatch*>(self)->frames_.store(frames);
  return 0;
}

int JackWatch::onSampleRate(std::uint32_t rate, void* self) {
  static_cast<JackWatch*>(self)->rate_.store(rate);
  return 0;
}

bool JackWatch::waitCycles(std::uint64_t n, int timeoutMs) const {
  const std::uint64_t target = cycles() + n;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (cycles() < target) {
    if (!alive() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

bool JackWatch::reserve(std::size_t bytes, std::size_t capacity, int timeoutMs) {
  // A window may add a quarter of the buffer, and its bytes are drained
  // before the next window ends, so the buffer stays at most half full.
  const std::size_t budget = capacity / 4;
  if (bytes > budget) return false;
  std::uint64_t now = cycles();
  if (now >= markCycle_ + kDrainCycles) {
    markCycle_ = now;
    pending_ = 0;
  }
  if (pending_ + bytes > budget) {
    if (!waitCycles(markCycle_ + kDrainCycles - now, timeoutMs)) return false;
    markCycle_ = cycles();
    pending_ = 0;
  }
  pending_ += bytes;
  return true;
}

}  // namespace gsod

#endif  // GSOD_HAVE_JACK
