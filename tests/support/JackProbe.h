#pragma once
#include <jack/jack.h>

#include <string>

#include "support/ChildProcess.h"

namespace gsod::test {

// Short-lived clients of our own on a named server, which wait for the
// ports of other clients to appear, take connections or go away.
class JackProbe {
 public:
  explicit JackProbe(std::string serverName);

  // A new client of the server (the caller closes it), or null when none
  // answers.
  jack_client_t* open() const;
  // Waits until `port` exists, while its `owner` lives.
  bool waitForPort(const std::string& port, const ChildProcess& owner, int timeoutMs) const;
  // Waits until `port` takes a connection, while its `owner` lives.
  bool waitUntilActive(const std::string& port, const ChildProcess& owner, int timeoutMs) const;
  bool waitForPortGone(const std::string& port, int timeoutMs) const;

 private:
  std::string serverName_;
};

}  // namespace gsod::test
