#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct _jack_client;
struct _jack_port;

namespace gsod {

class JackClientRegistry;

// Our one JACK client with ports: the output port and the input port of
// the program share it, so the server wakes one client of ours on every
// cycle, not one per port. It joins the cycles with its first port and
// stays until the session ends, so a device switch costs no more graph
// changes than the port's own.
//
// Everything but the process callback runs on the owner's thread; what
// arrives is handed on by a thread of ours (JackInputRelay).
class JackPortClient {
 public:
  // Called on our input thread with each message that arrived, in order.
  using Receiver = std::function<void(std::span<const std::uint8_t>)>;
  // Called there, in the stream's place, with the bytes of the messages
  // dropped since the last one delivered: once per run of drops.
  using LossReceiver = std::function<void(std::size_t)>;

  // Opens an inactive client named `clientName` (JACK may rename it when
  // the name is taken), noted in `clients` until it closes; null when the
  // server refuses, and while `clients` holds a client of a dead server.
  static std::unique_ptr<JackPortClient> open(const std::string& clientName, JackClientRegistry& clients);
  ~JackPortClient();
  JackPortClient(const JackPortClient&) = delete;
  JackPortClient& operator=(const JackPortClient&) = delete;

  // False once the server has shut down or thrown us out.
  bool alive() const { return !dead_.load(std::memory_order_acquire); }
  // The name the server gave us.
  std::string name() const;

  // Registers the port that sends (receives): its full name, "" when the
  // server refused. One of each at a time; adding again replaces it.
  std::string addOutput(const std::string& portName);
  std::string addInput(const std::string& portName, Receiver receiver, LossReceiver lost);
  void removeOutput();
  // What the port received before it goes still reaches the receivers.
  void removeInput();

  // Queues one whole message for the output port's next cycle; false when
  // there is no output port or no room left for it.
  bool write(const std::uint8_t* bytes, std::size_t size);
  // Bytes the queue holds at most, each message counting its size too.
  static std::size_t queueCapacity();
  static constexpr std::size_t kMessageOverhead = sizeof(std::uint32_t);

 private:
  // A registered port with what the process callback uses along with it,
  // published to the callback as one pointer.
  struct OutputPort;
  struct InputPort;

  JackPortClient(_jack_client* client, JackClientRegistry& clients);
  static int onProcess(std::uint32_t frames, void* self);
  static void onShutdown(void* self);
  void process(std::uint32_t frames);
  _jack_port* registerPort(const std::string& portName, unsigned long flags);
  // Waits while our cycles run, briefly, until `done` holds.
  void waitUntil(const std::function<bool()>& done) const;
  // Unpublishes `slot` and waits a little for a process callback that
  // still uses what it held; see the definition for what a stalled
  // callback leads to.
  template <class Port>
  bool withdraw(std::atomic<Port*>& slot);
  void unregister(_jack_port* port);
  void activate();

  _jack_client* client_;
  JackClientRegistry& clients_;
  // What the process callback reads, each owned by the member after it.
  std::atomic<OutputPort*> output_{nullptr};
  std::unique_ptr<OutputPort> outputPort_;
  std::atomic<InputPort*> input_{nullptr};
  std::unique_ptr<InputPort> inputPort_;
  // Ports a stalled callback may still touch, kept until the client closes.
  std::vector<std::shared_ptr<void>> stalled_;
  // Set while the process callback may read the ports above.
  std::atomic<bool> processing_{false};
  std::atomic<bool> dead_{false};
  bool active_ = false;
};

}  // namespace gsod
