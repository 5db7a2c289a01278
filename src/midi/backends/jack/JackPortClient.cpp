#include "midi/backends/jack/JackPortClient.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include "midi/SpscByteRing.h"
#include "midi/backends/jack/JackInputRelay.h"
#include "midi/backends/jack/JackClientRegistry.h"

#include <chrono>
#include <thread>

namespace gsod {

namespace {
// As much as a quarter of it is written between cycles (see
// JackWriteMeter), far more than the longest message we send.
constexpr std::size_t kQueueBytes = 16384;
// A port closing waits this long at most, each time, for the cycles to
// send what is queued for it and for its peers to let go of it: a stalled
// server must not hold up the caller for long.
constexpr auto kDrainWithin = std::chrono::milliseconds(500);
constexpr auto kDrainPollInterval = std::chrono::microseconds(500);
// A process callback runs for microseconds; one still running after this
// is stalled (a stopped or starved server thread).
constexpr auto kWithdrawWithin = std::chrono::milliseconds(100);
}  // namespace

struct JackPortClient::OutputPort {
  jack_port_t* port;
  // Written here, read by the process callback.
  SpscByteRing queue{kQueueBytes};
};

struct JackPortClient::InputPort {
  jack_port_t* port;
  JackInputRelay relay;
};

std::size_t JackPortClient::queueCapacity() { return kQueueBytes; }

std::unique_ptr<JackPortClient> JackPortClient::open(const std::string& clientName,
                                                     JackClientRegistry& clients) {
  if (clients.deadClientLeft()) return nullptr;
  jack_status_t status{};
  jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (!client) return nullptr;
  std::unique_ptr<JackPortClient> self(new JackPortClient(client, clients));
  jack_set_process_callback(client, &JackPortClient::onProcess, self.get());
  jack_on_shutdown(client, &JackPortClient::onShutdown, self.get());
  return self;
}

JackPortClient::JackPortClient(_jack_client* client, JackClientRegistry& clients)
    : client_(client), clients_(clients) {
  clients_.note(dead_);
}

JackPortClient::~JackPortClient() {
  // Closing a client also takes it out of the cycles and drops its ports;
  // after a shutdown it only frees our side. No callback runs after it,
  // so the ports' rings and relays may go.
  jack_client_close(client_);
  clients_.forget(dead_);
}

std::string JackPortClient::name() const { return jack_get_client_name(client_); }

void JackPortClient::onShutdown(void* self) {
  static_cast<JackPortClient*>(self)->dead_.store(true, std::memory_order_release);
}

int JackPortClient::onProcess(std::uint32_t frames, void* self) {
  static_cast<JackPortClient*>(self)->process(frames);
  return 0;
}

// JACK's real-time thread: the whole audio graph waits for this. Only what
// cannot block may run here: atomics, copies between port buffers and the
// rings taken at port open, libjack's buffer calls and a semaphore post.
// No lock, allocation, log, Qt call or wait of any kind, not even in a
// callee; those belong to the input's relay thread or to the owner.
void JackPortClient::process(std::uint32_t frames) {
  // Announced before the ports are read, both in the single total order
  // of seq_cst: withdraw() then sees us, or we see the port gone.
  processing_.store(true, std::memory_order_seq_cst);
  if (OutputPort* out = output_.load(std::memory_order_seq_cst)) {
    void* buffer = jack_port_get_buffer(out->port, frames);
    jack_midi_clear_buffer(buffer);
    SpscByteRing& queue = out->queue;
    std::uint32_t size = 0;
    // Messages go in whole, so a size read means its bytes are there.
    while (queue.readable() >= kMessageOverhead) {
      queue.peek({reinterpret_cast<std::uint8_t*>(&size), kMessageOverhead});
      // A full port buffer keeps the rest for the next cycle, in order.
      jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, size);
      if (!event) break;
      queue.skip(kMessageOverhead);
      queue.read({event, size});
    }
  }
  if (InputPort* in = input_.load(std::memory_order_seq_cst)) {
    void* buffer = jack_port_get_buffer(in->port, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    for (std::uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event{};
      if (jack_midi_event_get(&event, buffer, i) == 0 && event.size > 0)
        in->relay.offer({event.buffer, event.size});
    }
    in->relay.endCycle();
  }
  // Our reads of the ports above come before this; withdraw() acquires it.
  processing_.store(false, std::memory_order_release);
}

bool JackPortClient::write(const std::uint8_t* bytes, std::size_t size) {
  if (!outputPort_ || size == 0) return false;
  const auto length = static_cast<std::uint32_t>(size);
  return outputPort_->queue.write({reinterpret_cast<const std::uint8_t*>(&length), kMessageOverhead},
                                  {bytes, size});
}

std::string JackPortClient::addOutput(const std::string& portName) {
  removeOutput();
  jack_port_t* port = registerPort(portName, JackPortIsOutput);
  if (!port) return {};
  // Taken here, before the callback can see it.
  outputPort_.reset(new OutputPort{port});
  output_.store(outputPort_.get(), std::memory_order_seq_cst);
  activate();
  if (active_) return jack_port_name(port);
  removeOutput();
  return {};
}

std::string JackPortClient::addInput(const std::string& portName, Receiver receiver, LossReceiver lost) {
  removeInput();
  jack_port_t* port = registerPort(portName, JackPortIsInput);
  if (!port) return {};
  // The ring, and the thread that empties it, exist before the callback
  // can see the port.
  inputPort_.reset(new InputPort{port, JackInputRelay(std::move(receiver), std::move(lost))});
  input_.store(inputPort_.get(), std::memory_order_seq_cst);
  activate();
  if (active_) return jack_port_name(port);
  removeInput();
  return {};
}

jack_port_t* JackPortClient::registerPort(const std::string& portName, unsigned long flags) {
  if (!alive()) return nullptr;
  return jack_port_register(client_, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, flags, 0);
}

void JackPortClient::removeOutput() {
  if (!outputPort_) return;
  jack_port_t* port = outputPort_->port;
  if (active_) {
    // The last messages before a close (a switch's notes off) still go
    // out; then the peers stop reading the port while our cycles still
    // clear it, or they would take its last message a second time.
    waitUntil([this] { return outputPort_->queue.empty() && !processing_.load(std::memory_order_acquire); });
    if (alive()) jack_port_disconnect(client_, port);
    waitUntil([port] { return jack_port_connected(port) == 0; });
  }
  // What a closed port left in its queue goes with it.
  if (withdraw(output_)) {
    unregister(port);
    outputPort_.reset();
  } else {
    stalled_.push_back(std::shared_ptr<OutputPort>(std::move(outputPort_)));
  }
}

void JackPortClient::removeInput() {
  if (!inputPort_) return;
  if (withdraw(input_)) {
    unregister(inputPort_->port);
    inputPort_.reset();
  } else {
    // Nothing is told after this returns, even if the callback goes on.
    inputPort_->relay.stop();
    stalled_.push_back(std::shared_ptr<InputPort>(std::move(inputPort_)));
  }
}

void JackPortClient::waitUntil(const std::function<bool()>& done) const {
  const auto deadline = std::chrono::steady_clock::now() + kDrainWithin;
  while (alive() && !done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kDrainPollInterval);
}

// True once no callback can use what `slot` held. A callback that read the
// slot before it was emptied is still running; one starting now reads
// nothing. When one is still running at the deadline, its server thread is
// stalled: false, and the caller keeps the port registered and its memory
// alive, out of every later cycle, until the client closes (the close
// waits for the callback), rather than wait on a thread it cannot control.
template <class Port>
bool JackPortClient::withdraw(std::atomic<Port*>& slot) {
  slot.store(nullptr, std::memory_order_seq_cst);
  const auto deadline = std::chrono::steady_clock::now() + kWithdrawWithin;
  while (processing_.load(std::memory_order_seq_cst)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

void JackPortClient::unregister(jack_port_t* port) {
  // A dead server's ports went with it; there is no one to tell.
  if (port && alive()) jack_port_unregister(client_, port);
}

void JackPortClient::activate() {
  if (!active_ && alive()) active_ = jack_activate(client_) == 0;
}

}  // namespace gsod
