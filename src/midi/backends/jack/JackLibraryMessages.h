#pragma once

namespace gsod {

// Where libjack's error and info messages go: kept, not printed, so that
// looking for a server that is not running prints nothing; the last one
// explains the one report of a server that refused us.
class JackLibraryMessages {
 public:
  // Routes libjack's messages here for the rest of the process. Call it
  // before any other libjack call.
  static void route();
  // Reports, once per process, on stderr, that a running server refused
  // a client with `status` (a jack_status_t), with libjack's last message.
  static void reportRefusalOnce(unsigned status);
};

}  // namespace gsod
