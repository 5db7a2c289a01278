#include "settings/SettingsWriter.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace gsod {

struct SettingsWriter::State {
  std::mutex mutex;
  std::condition_variable changed;
  Write write;
  Written written;
  // The newest snapshot not yet taken up by the thread, if any.
  std::optional<std::string> pending;
  Ticket lastSubmitted = 0;
  // The newest snapshot whose write ended, and how.
  Ticket lastDone = 0;
  std::string lastError;
  bool stopping = false;
  bool writing = false;
};

SettingsWriter::SettingsWriter(Write write, Written written) : state_(std::make_shared<State>()) {
  state_->write = std::move(write);
  state_->written = std::move(written);
  thread_ = std::thread(&SettingsWriter::run, state_);
}

SettingsWriter::~SettingsWriter() {
  bool writing = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    // What the quit's save did not wait for is not waited for here: a
    // hung disk must not hold up the program's exit.
    state_->pending.reset();
    state_->written = nullptr;
    writing = state_->writing;
  }
  state_->changed.notify_all();
  if (writing) thread_.detach();
  else thread_.join();
}

SettingsWriter::Ticket SettingsWriter::submit(std::string text) {
  Ticket ticket = 0;
  {
    std::lock_guard lock(state_->mutex);
    // One still waiting is replaced: it would be overwritten at once.
    state_->pending = std::move(text);
    ticket = ++state_->lastSubmitted;
  }
  state_->changed.notify_all();
  return ticket;
}

std::optional<std::string> SettingsWriter::waitFor(Ticket ticket, std::chrono::milliseconds within) {
  std::unique_lock lock(state_->mutex);
  if (!state_->changed.wait_for(lock, within, [&] { return state_->lastDone >= ticket; })) return std::nullopt;
  return state_->lastError;
}

void SettingsWriter::run(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->changed.wait(lock, [&] { return state->pending || state->stopping; });
    if (state->stopping) return;
    std::string text = std::move(*state->pending);
    state->pending.reset();
    const Ticket ticket = state->lastSubmitted;
    state->writing = true;
    lock.unlock();
    std::string error = state->write(text);
    lock.lock();
    state->writing = false;
    state->lastDone = ticket;
    state->lastError = error;
    // Told under the lock, so the destructor knows no call is under way
    // once it has taken the lock.
    if (state->written) state->written(error);
    state->changed.notify_all();
  }
}

}  // namespace gsod
