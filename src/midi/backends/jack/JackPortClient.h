#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct _jack_client;
struct _jack_port;

namespace gsod {

// Our one JACK client with ports: the output port and the input port of
// the program share it, so the server wakes one client of ours on every
// cycle, not one per port. It joins the cycles with its first port and
// stays until the session ends, so a device switch costs no more graph
// changes than the port's own.
//
// Everything but the process callback runs on the owner's thread.
class JackPortClient {
 public:
  // Called on JACK's process thread with each message that arrived.
  using Receiver = std::function<void(std::span<const std::uint8_t>)>;

  // Opens an inactive client named `clientName` (JACK may rename it when
  // the name is taken); null when the server refuses.
  static std::unique_ptr<JackPortClient> open(const std::string& clientName);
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
  std::string addInput(const std::string& portName, Receiver receiver);
  void removeOutput();
  void removeInput();
  bool hasOutput() const { return output_.load() != nullptr; }
  bool hasInput() const { return input_.load() != nullptr; }

  // Queues one whole message for the output port's next cycle; false when
  // there is no output port or no room left for it.
  bool write(const std::uint8_t* bytes, std::size_t size);
  // Bytes the queue holds at most, each message counting its size too.
  static std::size_t queueCapacity();
  static constexpr std::size_t kMessageOverhead = sizeof(std::uint32_t);

 private:
  explicit JackPortClient(_jack_client* client);
  static int onProcess(std::uint32_t frames, void* self);
  static void onShutdown(void* self);
  void process(std::uint32_t frames);
  void sendQueued(void* buffer);
  // Registers a port with `flags` into `slot`, in the cycles from then
  // on; false when the server refused.
  bool publish(std::atomic<_jack_port*>& slot, const std::string& portName, unsigned long flags);
  // Waits while our cycles run, briefly, until `done` holds.
  void waitUntil(const std::function<bool()>& done) const;
  // Unpublishes a port and waits until no process callback still uses it.
  _jack_port* withdraw(std::atomic<_jack_port*>& port);
  void unregister(_jack_port* port);
  void activate();

  // libjack's ring buffer type has no name to declare here.
  struct Queue;
  struct QueueDeleter {
    void operator()(Queue* queue) const;
  };

  _jack_client* client_;
  std::unique_ptr<Queue, QueueDeleter> queue_;
  std::atomic<_jack_port*> output_{nullptr};
  std::atomic<_jack_port*> input_{nullptr};
  // Set while the process callback may read the ports above.
  std::atomic<bool> processing_{false};
  Receiver receiver_;
  std::atomic<bool> dead_{false};
  bool active_ = false;
};

}  // namespace gsod
