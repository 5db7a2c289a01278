#include "editor/InputConnection.h"

#include <algorithm>

namespace gsod {

void InputConnection::list() {
  names_.clear();
  ports_.clear();
  const unsigned count = service_.portCount();
  for (unsigned i = 0; i < count; ++i) {
    const InPortIndex port{static_cast<int>(i)};
    std::string name;
    if (service_.portName(port, name) != MidiResult::NoError || service_.isOwnPort(name)) continue;
    names_.push_back(std::move(name));
    ports_.push_back(port);
  }
}

int InputConnection::find(const std::string& name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

MidiResult InputConnection::open(const std::string& name) {
  const int position = find(name);
  const MidiResult r =
      position < 0 ? MidiResult::BadDeviceId : service_.open(ports_[static_cast<std::size_t>(position)]);
  open_ = r == MidiResult::NoError;
  return r;
}

InputConnection::Change InputConnection::refresh() {
  // Ours went with its source or its server, also when a source of that
  // name is listed again: our connection did not survive it.
  const bool lost = open_ && (!service_.isOpen() || service_.peerGone());
  list();
  if (chosen_.empty()) return Change::None;
  const bool listed = find(chosen_) >= 0;
  if (lost || (open_ && !listed)) {
    service_.close();
    open_ = false;
    if (!listed) return Change::Gone;
  }
  if (!open_ && listed)
    return open(chosen_) == MidiResult::NoError ? Change::Back : Change::BackNotOpened;
  return Change::None;
}

MidiResult InputConnection::choose(const std::string& name) {
  if (service_.isOpen()) service_.close();
  open_ = false;
  chosen_ = name;
  // Listening to nothing still shows what could be listened to.
  list();
  return name.empty() ? MidiResult::NoError : open(name);
}

std::vector<InputMessage> InputConnection::take() {
  std::vector<InputMessage> messages;
  for (const ReceivedBytes& received : service_.takeReceived()) parser_.feed(received, messages);
  return messages;
}

}  // namespace gsod
