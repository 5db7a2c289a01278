#pragma once
#include <cstdint>

#include "smf/SmfBytes.h"

namespace gsod {

// One event of a track as the file holds it: its absolute tick and where
// its bytes (after the delta time) lie in the file. `status` is the
// event's own status byte, also when the file left it out (running status).
struct SmfEvent {
  std::uint32_t tick = 0;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint8_t status = 0;
  bool running = false;
  // A meta event's kind (FF kk ..); 0 for any other event.
  std::uint8_t metaType = 0;
  // An F7 event that carries on an exclusive message divided over several
  // events; an F7 event outside one is an escape, its bytes sent as they are.
  bool continuation = false;

  bool isEndOfTrack() const { return status == kSmfMetaEvent && metaType == kSmfEndOfTrack; }
};

}  // namespace gsod
