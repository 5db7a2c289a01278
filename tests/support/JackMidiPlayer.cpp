#include "support/JackMidiPlayer.h"

#include <jack/midiport.h>

#include <cerrno>
#include <cmath>
#include <thread>
#include <utility>

namespace gsod::test {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(1);
constexpr auto kConnectRetry = std::chrono::milliseconds(10);
// Cycles after the last message's: by then that cycle is over for every
// client of the graph.
constexpr std::uint64_t kCyclesToDeliver = 2;

}  // namespace

JackMidiPlayer::JackMidiPlayer(JackMidiPlayerConfig config, std::vector<ScriptedMidi> script)
    : config_(std::move(config)), script_(std::move(script)), stamps_(new MidiStamp[script_.size()]) {}

JackMidiPlayer::~JackMidiPlayer() {
  if (jack_) jack_client_close(jack_);
}

std::string JackMidiPlayer::open() {
  jack_status_t status{};
  jack_ = jack_client_open(config_.clientName.c_str(),
                           static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), &status);
  if (!jack_) return "cannot open the JACK client " + config_.clientName + " (status " + std::to_string(status) + ")";
  jack_on_shutdown(jack_, [](void* self) { static_cast<JackMidiPlayer*>(self)->serverGone_ = true; }, this);
  out_ = jack_port_register(jack_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (!out_ || jack_set_process_callback(jack_, &JackMidiPlayer::onProcess, this) != 0)
    return "cannot register " + config_.clientName + ":out";
  const double framesPerUs = jack_get_sample_rate(jack_) / static_cast<double>(JackTimeline::kUsPerSecond);
  for (const ScriptedMidi& m : script_)
    dueFrames_.push_back(static_cast<jack_nframes_t>(std::llround(static_cast<double>(m.at.count()) * framesPerUs)));
  if (jack_activate(jack_) != 0) return "cannot activate " + config_.clientName;
  return {};
}

bool JackMidiPlayer::waitFor(const std::function<bool()>& done) const {
  const auto deadline = std::chrono::steady_clock::now() + config_.timeout;
  while (!done()) {
    if (serverGone_ || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kConnectRetry);
  }
  return true;
}

std::string JackMidiPlayer::connectTo(const std::string& target) {
  if (!waitFor([&] { return jack_port_by_name(jack_, target.c_str()) != nullptr; }))
    return "no port " + target + " within " + std::to_string(config_.timeout.count()) + " ms";
  // A client that registered its ports but is not active yet refuses.
  const std::string from = jack_port_name(out_);
  if (!waitFor([&] {
        const int rc = jack_connect(jack_, from.c_str(), target.c_str());
        return rc == 0 || rc == EEXIST;
      }))
    return "cannot connect " + from + " to " + target;
  return {};
}

std::string JackMidiPlayer::connect() {
  for (const std::string& target : config_.targets)
    if (std::string error = connectTo(target); !error.empty()) return error;
  if (!waitFor([this] { return jack_port_connected(out_) > 0; }))
    return "nobody connected to " + std::string(jack_port_name(out_)) + " within " +
           std::to_string(config_.timeout.count()) + " ms";
  return {};
}

std::string JackMidiPlayer::play(const SentCallback& sent) {
  go_ = true;
  const auto scriptLength = script_.empty() ? std::chrono::microseconds(0) : script_.back().at;
  const auto deadline = std::chrono::steady_clock::now() + scriptLength + config_.timeout;
  std::size_t reported = 0;
  while (reported < script_.size()) {
    const std::size_t count = sentCount_.load(std::memory_order_acquire);
    for (; reported < count; ++reported) sent(script_[reported], stamps_[reported]);
    if (reported == script_.size()) break;
    if (writeFailed_) return "a message did not fit the port's buffer";
    if (serverGone_) return "the JACK server went away";
    if (std::chrono::steady_clock::now() >= deadline) return "the script did not go out in time";
    std::this_thread::sleep_for(kPoll);
  }
  // The last message's cycle may not have counted itself yet.
  const std::uint64_t lastCycle = cycles_.load();
  if (!waitFor([&] { return cycles_.load() >= lastCycle + kCyclesToDeliver; }))
    return "the JACK server stopped running cycles";
  return {};
}

int JackMidiPlayer::onProcess(jack_nframes_t frames, void* self) {
  auto* me = static_cast<JackMidiPlayer*>(self);
  void* buffer = jack_port_get_buffer(me->out_, frames);
  jack_midi_clear_buffer(buffer);
  me->timeline_.beginCycle(me->jack_);
  if (me->go_.load(std::memory_order_acquire)) {
    if (!me->started_) {
      me->startFrame_ = me->timeline_.cycleStart();
      me->started_ = true;
    }
    std::size_t next = me->sentCount_.load(std::memory_order_relaxed);
    for (; next < me->script_.size(); ++next) {
      // Signed, so that a frame counter that wrapped still compares.
      const auto ahead = static_cast<std::int32_t>(me->startFrame_ + me->dueFrames_[next] - me->timeline_.cycleStart());
      if (ahead >= static_cast<std::int32_t>(frames)) break;
      const auto offset = static_cast<jack_nframes_t>(ahead < 0 ? 0 : ahead);
      const auto& bytes = me->script_[next].bytes;
      if (jack_midi_event_write(buffer, offset, bytes.data(), bytes.size()) != 0) {
        me->writeFailed_ = true;
        break;
      }
      me->stamps_[next] = me->timeline_.at(offset);
    }
    me->sentCount_.store(next, std::memory_order_release);
  }
  me->cycles_.fetch_add(1, std::memory_order_release);
  return 0;
}

}  // namespace gsod::test
