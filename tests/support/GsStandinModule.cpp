#include "support/GsStandinModule.h"

#include <jack/midiport.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "support/MidiText.h"

namespace gsod::test {

namespace {

// Room for bursts far beyond what a test sends between two looks.
constexpr std::size_t kReceivedRingBytes = 1 << 16;
constexpr std::size_t kReplyRingBytes = 1 << 14;
// How often the worker looks for work; a reply is due to the millisecond.
constexpr auto kWorkerPoll = std::chrono::milliseconds(1);
constexpr std::uint8_t kBroadcast = 0x7F;
constexpr std::uint64_t kUsPerMs = 1000;

}  // namespace

GsStandinModule::GsStandinModule(GsStandinConfig config)
    : config_(std::move(config)),
      received_(kReceivedRingBytes),
      replies_(kReplyRingBytes),
      sent_(kReplyRingBytes) {}

GsStandinModule::~GsStandinModule() { stop(); }

std::string GsStandinModule::start() {
  if (!config_.logFile.empty() && !(log_ = std::fopen(config_.logFile.c_str(), "w")))
    return "cannot write the log " + config_.logFile;
  jack_status_t status{};
  // The server is the one JACK_DEFAULT_SERVER names.
  jack_ = jack_client_open(config_.clientName.c_str(),
                           static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), &status);
  if (!jack_) return "cannot open the JACK client " + config_.clientName + " (status " + std::to_string(status) + ")";
  // A server that goes away ends the module as SIGTERM would.
  jack_on_shutdown(jack_, [](void*) { kill(getpid(), SIGTERM); }, nullptr);
  in_ = jack_port_register(jack_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  out_ = jack_port_register(jack_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  if (!in_ || !out_ || jack_set_process_callback(jack_, &GsStandinModule::onProcess, this) != 0)
    return "cannot register the ports of " + config_.clientName;
  worker_ = std::thread([this] { work(); });
  if (jack_activate(jack_) != 0) return "cannot activate " + config_.clientName;
  return {};
}

void GsStandinModule::requestDump() { dumpsRequested_.fetch_add(1, std::memory_order_acq_rel); }

void GsStandinModule::stop() {
  if (jack_) jack_deactivate(jack_);
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
  if (jack_) jack_client_close(jack_);
  jack_ = nullptr;
  if (log_) std::fclose(log_);
  log_ = nullptr;
}

int GsStandinModule::onProcess(jack_nframes_t frames, void* self) {
  auto* me = static_cast<GsStandinModule*>(self);
  me->timeline_.beginCycle(me->jack_);
  void* in = jack_port_get_buffer(me->in_, frames);
  const std::uint32_t count = jack_midi_get_event_count(in);
  for (std::uint32_t i = 0; i < count; ++i) {
    jack_midi_event_t e;
    if (jack_midi_event_get(&e, in, i) == 0 && !me->received_.push(me->timeline_.at(e.time), e.buffer, e.size))
      me->droppedOnArrival_.fetch_add(1, std::memory_order_relaxed);
  }
  void* out = jack_port_get_buffer(me->out_, frames);
  jack_midi_clear_buffer(out);
  MidiEventRing::Header reply;
  while (me->replies_.peek(reply)) {
    jack_midi_data_t* room = jack_midi_event_reserve(out, 0, reply.size);
    if (!room) break;  // the rest go out next cycle
    me->replies_.take(reply, room);
    me->sent_.push(me->timeline_.at(0), room, reply.size);
  }
  return 0;
}

void GsStandinModule::work() {
  unsigned dropsReported = 0;
  for (;;) {
    // Requests made before this point cover the messages drained below.
    const unsigned dumpsAsked = dumpsRequested_.load(std::memory_order_acquire);
    const bool last = stopping_.load();
    while (auto event = received_.pop()) handleReceived(*event);
    sendDueReplies();
    while (auto event = sent_.pop()) log(event->stamp, "out", event->bytes);
    if (const unsigned drops = droppedOnArrival_.load(); drops != dropsReported) {
      std::fprintf(stderr, "%s: %u messages lost: the worker fell behind\n", config_.clientName.c_str(), drops);
      dropsReported = drops;
    }
    if (dumpsAsked != dumpsWritten_ || last) {
      writeDump();
      dumpsWritten_ = dumpsAsked;
    }
    if (last) return;
    std::this_thread::sleep_for(kWorkerPoll);
  }
}

void GsStandinModule::handleReceived(const StampedMidi& event) {
  log(event.stamp, "in", event.bytes);
  const auto m = GsStandinMessage::decode(event.bytes);
  if (!m || (m->device != config_.device && m->device != kBroadcast)) return;
  if (m->command == GsStandinMessage::Command::dataSet) {
    map_.write(m->address, m->data);
    return;
  }
  const auto bytes = map_.read(m->address, m->size);
  if (!bytes || config_.silent) return;
  const auto delayUs = static_cast<std::uint64_t>(config_.replyDelay.count()) * kUsPerMs;
  const std::size_t part = config_.replySplit == 0 ? bytes->size() : config_.replySplit;
  for (std::size_t from = 0; from < bytes->size(); from += part) {
    const std::span<const std::uint8_t> data(bytes->data() + from, std::min(part, bytes->size() - from));
    const GsAddress at = m->address.plus(static_cast<std::uint32_t>(from));
    pending_.push_back({.dueUs = event.stamp.monotonicUs + delayUs,
                        .bytes = GsStandinMessage::dataSet(config_.device, at, data)});
  }
}

void GsStandinModule::sendDueReplies() {
  const std::uint64_t now = JackTimeline::monotonicUs();
  // Every reply waits as long as the others: they fall due in order.
  while (!pending_.empty() && pending_.front().dueUs <= now &&
         replies_.push({}, pending_.front().bytes.data(), pending_.front().bytes.size()))
    pending_.pop_front();
}

void GsStandinModule::writeDump() {
  if (config_.dumpFile.empty()) return;
  const std::string temporary = config_.dumpFile + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "w");
  const std::string text = map_.dump();
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), config_.dumpFile.c_str()) != 0)
    std::fprintf(stderr, "%s: cannot write the dump %s\n", config_.clientName.c_str(), config_.dumpFile.c_str());
}

void GsStandinModule::log(const MidiStamp& stamp, const char* direction, const std::vector<std::uint8_t>& bytes) {
  if (!log_) return;
  std::fprintf(log_, "%llu %u %s %s\n", static_cast<unsigned long long>(stamp.monotonicUs), stamp.frame,
               direction, midiText(bytes).c_str());
  std::fflush(log_);
}

}  // namespace gsod::test
