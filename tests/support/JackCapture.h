#pragma once
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/JackProbe.h"

namespace gsod::test {

// `jack_midi_dump -a <client>` on a named server, writing to a file in
// `dir`. Failures are reported with ADD_FAILURE.
class JackCapture {
 public:
  JackCapture(std::string client, std::string dir, const std::string& serverName);

  static std::string inputPort(const std::string& client) { return client + ":input"; }
  bool running() const { return process_.running(); }

  // Starts the dump and waits until its client is active: its port
  // "<client>:input" exists and takes a connection (JACK refuses
  // connections to a client that has registered its ports but not yet
  // activated). A dump still running is stopped first, and its port must
  // be gone.
  bool start();
  void stop();
  // Waits until the server dropped the port.
  bool waitForPortGone() const;
  // The lines so far as plain hex bytes ("90 30 64").
  std::vector<std::string> lines() const;

 private:
  std::string client_;
  std::string dir_;
  JackProbe probe_;
  ChildProcess process_;
};

}  // namespace gsod::test
