#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace gsod {

// Writes snapshots of the settings' text on a thread of its own, so a
// slow disk (a sync takes tens of milliseconds) never holds up the
// window. Snapshots are written in the order they were taken, and one
// taken while an earlier waits is written in its place: an older
// snapshot never overwrites a newer one.
class SettingsWriter {
 public:
  // Writes one snapshot; returns why it could not, "" when written.
  using Write = std::function<std::string(const std::string& text)>;
  // Told, on the writer's thread, of each write's outcome.
  using Written = std::function<void(const std::string& error)>;
  // Snapshots are numbered from 1 in the order they are taken.
  using Ticket = std::uint64_t;

  SettingsWriter(Write write, Written written);
  // Drops the snapshot still waiting; a write under way is left to end
  // by itself, and tells no one.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Hands a snapshot to the thread and returns at once.
  Ticket submit(std::string text);
  // Waits until the snapshot `ticket`, or one taken after it, has been
  // written or has failed, for at most `within`: its error ("" when
  // written); nothing when the time ran out.
  std::optional<std::string> waitFor(Ticket ticket, std::chrono::milliseconds within);

 private:
  // Shared with the thread, which may outlive us (see the destructor).
  struct State;
  static void run(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace gsod
