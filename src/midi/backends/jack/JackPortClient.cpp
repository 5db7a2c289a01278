#include "midi/backends/jack/JackPortClient.h"

#if GSOD_HAVE_JACK

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include "midi/backends/jack/JackWatch.h"

#include <chrono>
#include <thread>

namespace gsod {

namespace {
// As much as a quarter of it is written between cycles (see
// JackWatch::reserve()), far more than the longest message we send.
constexpr std::size_t kQueueBytes = 16384;
// A port closing waits this long at most, each time, for the cycles to
// send what is queued for it and for its peers to let go of it: a stalled
// server must not hold up the caller for long.
constexpr auto kDrainWithin = std::chrono::milliseconds(500);
constexpr auto kDrainPollInterval = std::chrono::microseconds(500);
}  // namespace

struct JackPortClient::Queue {
  jack_ringbuffer_t* ring;
};

void JackPortClient::QueueDeleter::operator()(Queue* queue) const {
  jack_ringbuffer_free(queue->ring);
  delete queue;
}

std::size_t JackPortClient::queueCapacity() { return kQueueBytes; }

std::unique_ptr<JackPortClient> JackPortClient::open(const std::string& clientName) {
  if (JackWatch::deadClientLeft()) return nullptr;
  jack_status_t status{};
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (!client) return nullptr;
  std::unique_ptr<JackPortClient> self(new JackPortClient(client));
  jack_ringbuffer_t* ring = jack_ringbuffer_create(kQueueBytes);
  if (!ring) return nullptr;
  self->queue_.reset(new Queue{ring});
  jack_set_process_callback(client, &JackPortClient::onProcess, self.get());
  jack_on_shutdown(client, &JackPortClient::onShutdown, self.get());
  return self;
}

JackPortClient::JackPortClient(_jack_client* client) : client_(client) { JackWatch::noteClient(dead_); }

JackPortClient::~JackPortClient() {
  // Closing a client also takes it out of the cycles and drops its ports;
  // after a shutdown it only frees our side.
  jack_client_close(client_);
  JackWatch::forgetClient(dead_);
}

std::string JackPortClient::name() const { return jack_get_client_name(client_); }

void JackPortClient::onShutdown(void* self) {
  static_cast<JackPortClient*>(self)->dead_.store(true, std::memory_order_release);
}

int JackPortClient::onProcess(std::uint32_t frames, void* self) {
  static_cast<JackPortClient*>(self)->process(frames);
  return 0;
}

void JackPortClient::process(std::uint32_t frames) {
  processing_.store(true);
  if (jack_port_t* out = output_.load()) {
    void* buffer = jack_port_get_buffer(out, frames);
    jack_midi_clear_buffer(buffer);
    sendQueued(buffer);
  }
  if (jack_port_t* in = input_.load()) {
    void* buffer = jack_port_get_buffer(in, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    for (std::uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event{};
      if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0)
        receiver_(std::span<const std::uint8_t>(event.buffer, event.size));
    }
  }
  processing_.store(false);
}

void JackPortClient::sendQueued(void* buffer) {
  for (;;) {
    std::uint32_t size = 0;
    if (jack_ringbuffer_read_space(queue_->ring) < kMessageOverhead) return;
    jack_ringbuffer_peek(queue_->ring, reinterpret_cast<char*>(&size), kMessageOverhead);
    if (jack_ringbuffer_read_space(queue_->ring) < kMessageOverhead + size) return;
    // A full port buffer keeps the rest for the next cycle, in order.
    jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, size);
    if (!event) return;
    jack_ringbuffer_read_advance(queue_->ring, kMessageOverhead);
    jack_ringbuffer_read(queue_->ring, reinterpret_cast<char*>(event), size);
  }
}

bool JackPortClient::write(const std::uint8_t* bytes, std::size_t size) {
  if (!output_.load() || size == 0) return false;
  if (jack_ringbuffer_write_space(queue_->ring) < kMessageOverhead + size) return false;
  const auto length = static_cast<std::uint32_t>(size);
  jack_ringbuffer_write(queue_->ring, reinterpret_cast<const char*>(&length), kMessageOverhead);
  jack_ringbuffer_write(queue_->ring, reinterpret_cast<const char*>(bytes), size);
  return true;
}

std::string JackPortClient::addOutput(const std::string& portName) {
  removeOutput();
  if (publish(output_, portName, JackPortIsOutput)) return jack_port_name(output_.load());
  removeOutput();
  return {};
}

std::string JackPortClient::addInput(const std::string& portName, Receiver receiver) {
  removeInput();
  // In place before the process callback can see the port.
  receiver_ = std::move(receiver);
  if (publish(input_, portName, JackPortIsInput)) return jack_port_name(input_.load());
  removeInput();
  return {};
}

bool JackPortClient::publish(std::atomic<jack_port_t*>& slot, const std::string& portName,
                             unsigned long flags) {
  if (!alive()) return false;
  jack_port_t* port = jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, flags, 0);
  if (!port) return false;
  slot.store(port);
  activate();
  return active_;
}

void JackPortClient::removeOutput() {
  if (jack_port_t* port = output_.load(); port && active_) {
    // The last messages before a close (a switch's notes off) still go
    // out; then the peers stop reading the port while our cycles still
    // clear it, or they would take its last message a second time.
    waitUntil([this] { return jack_ringbuffer_read_space(queue_->ring) == 0 && !processing_.load(); });
    if (alive()) jack_port_disconnect(client_, port);
    waitUntil([port] { return jack_port_connected(port) == 0; });
  }
  unregister(withdraw(output_));
  // Nothing reads the queue now: what a closed port left is dropped.
  jack_ringbuffer_reset(queue_->ring);
}

void JackPortClient::removeInput() {
  unregister(withdraw(input_));
  receiver_ = nullptr;
}

void JackPortClient::waitUntil(const std::function<bool()>& done) const {
  const auto deadline = std::chrono::steady_clock::now() + kDrainWithin;
  while (alive() && !done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kDrainPollInterval);
}

jack_port_t* JackPortClient::withdraw(std::atomic<jack_port_t*>& port) {
  jack_port_t* old = port.exchange(nullptr);
  // A callback that read the port before it was withdrawn is still
  // running; one starting now reads none. It runs for microseconds.
  while (old && processing_.load()) std::this_thread::yield();
  return old;
}

void JackPortClient::unregister(jack_port_t* port) {
  // A dead server's ports went with it; there is no one to tell.
  if (port && alive()) jack_port_unregister(client_, port);
}

void JackPortClient::activate() {
  if (!active_ && alive()) active_ = jack_activate(client_) == 0;
}

}  // namespace gsod

#endif  // GSOD_HAVE_JACK
