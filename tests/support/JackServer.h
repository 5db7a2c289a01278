#pragma once
#include <string>

#include "support/ChildProcess.h"
#include "support/JackProbe.h"

namespace gsod::test {

// jackd under a name of its own (dummy driver, 48000 Hz, 256 frames), one
// log per start in `dir`: its errors (xruns among them) and its other
// output interleaved. Failures are reported with ADD_FAILURE.
class JackServer {
 public:
  JackServer(std::string name, std::string dir);

  const std::string& name() const { return name_; }
  bool running() const { return process_.running(); }

  // Starts jackd and waits until clients can connect.
  bool start();
  // Kills jackd with SIGKILL, as a crash would, and reaps it.
  void kill();
  // Stops it for good, freeing the registry slot a kill left taken.
  void shutDown();
  // After ChildProcess::killAllNow(): removes what the server left.
  void forgetKilled();
  // The end of every log of this server, for a failure message.
  std::string logTails() const;

 private:
  bool waitForServer(int timeoutMs, bool quiet = false);
  void removeLeftovers() const;

  std::string name_;
  std::string dir_;
  JackProbe probe_;
  bool slotLeaked_ = false;
  int starts_ = 0;
  ChildProcess process_;
};

}  // namespace gsod::test
