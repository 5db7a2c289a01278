#include "midi/backends/recording/RecordingOutService.h"

#include <utility>

#include "midi/ShortMessage.h"

namespace gsod {

using Op = RecordingOutService::Op;

const char* opName(Op op) {
  switch (op) {
    case Op::DeviceCount: return "count";
    case Op::DeviceName: return "name";
    case Op::Open: return "open";
    case Op::Close: return "close";
    case Op::Reset: return "reset";
    case Op::Short: return "short";
    case Op::Prepare: return "prepare";
    case Op::Long: return "long";
  }
  return "?";
}

RecordingOutService::RecordingOutService(RecordingOptions options,
                                         std::function<std::int64_t()> nowUs)
    : options_(std::move(options)), now_(std::move(nowUs)) {}

void RecordingOutService::script(Op op, std::vector<MidiResult> results) {
  auto& q = script_[op];
  q.insert(q.end(), results.begin(), results.end());
}

void RecordingOutService::scriptAlways(Op op, MidiResult result) { always_[op] = result; }

void RecordingOutService::setDevices(std::vector<std::optional<std::string>> devices) {
  options_.devices = std::move(devices);
}

std::optional<MidiResult> RecordingOutService::scripted(Op op) {
  auto it = script_.find(op);
  if (it != script_.end() && !it->second.empty()) {
    MidiResult r = it->second.front();
    it->second.pop_front();
    return r;
  }
  auto a = always_.find(op);
  if (a != always_.end()) return a->second;
  return std::nullopt;
}

MidiResult RecordingOutService::log(Op op, unsigned device, std::vector<std::uint8_t> bytes,
                                    MidiResult r) {
  calls_.push_back(Call{now_(), op, device, std::move(bytes), r});
  return r;
}

bool RecordingOutService::prepare() {
  if (!prepareStartUs_) prepareStartUs_ = now_();
  return now_() - *prepareStartUs_ >= std::int64_t{prepareMs_} * 1000;
}

unsigned RecordingOutService::deviceCount() {
  const auto n = static_cast<unsigned>(options_.devices.size());
  log(Op::DeviceCount, n, {}, MidiResult::NoError);
  return n;
}

MidiResult RecordingOutService::deviceName(unsigned id, std::string& name) {
  MidiResult r = MidiResult::BadDeviceId;
  if (id < options_.devices.size() && options_.devices[id]) {
    name = *options_.devices[id];
    r = MidiResult::NoError;
  }
  if (auto s = scripted(Op::DeviceName)) r = *s;
  return log(Op::DeviceName, id, {}, r);
}

MidiResult RecordingOutService::open(unsigned id) {
  const bool exists =
      id < options_.devices.size() || (id == kVirtualDevice && !virtualPort_.empty());
  MidiResult r = exists ? MidiResult::NoError : MidiResult::BadDeviceId;
  if (auto s = scripted(Op::Open)) r = *s;
  open_ = r == MidiResult::NoError;
  peerGone_ = false;
  if (open_) device_ = id;
  return log(Op::Open, id, {}, r);
}

MidiResult RecordingOutService::openVirtual() {
  if (virtualPort_.empty()) return MidiResult::NotSupported;
  return open(kVirtualDevice);
}

MidiResult RecordingOutService::close() {
  MidiResult r = open_ ? MidiResult::NoError : MidiResult::InvalHandle;
  if (auto s = scripted(Op::Close)) r = *s;
  open_ = false;
  peerGone_ = false;
  return log(Op::Close, device_, {}, r);
}

MidiResult RecordingOutService::reset() {
  MidiResult r = reaches() ? MidiResult::NoError : MidiResult::InvalHandle;
  if (auto s = scripted(Op::Reset)) r = *s;
  std::vector<std::uint8_t> bytes;
  if (r == MidiResult::NoError)
    for (const auto& off : sounding_.drainNoteOffs()) bytes.insert(bytes.end(), off.begin(), off.end());
  return log(Op::Reset, device_, std::move(bytes), r);
}

MidiResult RecordingOutService::shortMessage(std::uint32_t packed) {
  std::vector<std::uint8_t> bytes = unpackShortMessage(packed);
  MidiResult r = !reaches() ? MidiResult::InvalHandle
                           : bytes.empty() ? MidiResult::InvalParam : MidiResult::NoError;
  if (auto s = scripted(Op::Short)) r = *s;
  if (r == MidiResult::NoError) sounding_.track(bytes);
  if (bytes.empty()) {
    for (int i = 0; i < 3; ++i) bytes.push_back(static_cast<std::uint8_t>(packed >> (8 * i)));
  }
  return log(Op::Short, device_, std::move(bytes), r);
}

MidiResult RecordingOutService::prepareHeader(MidiHeader& h) {
  MidiResult r = !reaches() ? MidiResult::InvalHandle
                           : (h.data == nullptr ? MidiResult::InvalParam : MidiResult::NoError);
  if (auto s = scripted(Op::Prepare)) r = *s;
  if (r == MidiResult::NoError) h.flags |= kHeaderPrepared;
  std::vector<std::uint8_t> bytes;
  if (h.data) bytes.assign(h.data, h.data + h.length);
  return log(Op::Prepare, device_, std::move(bytes), r);
}

MidiResult RecordingOutService::longMessage(MidiHeader& h) {
  MidiResult r = MidiResult::NoError;
  if (!reaches()) r = MidiResult::InvalHandle;
  else if (h.data == nullptr || h.length == 0) r = MidiResult::InvalParam;
  else if (!(h.flags & kHeaderPrepared)) r = MidiResult::Unprepared;
  if (auto s = scripted(Op::Long)) r = *s;
  if (r == MidiResult::NoError) h.flags |= kHeaderDone;
  std::vector<std::uint8_t> bytes;
  if (h.data) bytes.assign(h.data, h.data + h.length);
  return log(Op::Long, device_, std::move(bytes), r);
}

}  // namespace gsod
