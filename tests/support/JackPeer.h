#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/JackCapture.h"
#include "support/JackServer.h"

namespace gsod::test {

// A private JACK server (see JackServer) plus `jack_midi_dump` capture
// clients (see JackCapture), for tests that need a real peer.
// The server gets a name of its own, and this process is pointed at it
// through JACK_DEFAULT_SERVER from construction on, so a server that
// happens to run on the machine is never touched. Everything started is
// killed and reaped by the destructor. Failures are reported with
// ADD_FAILURE and a false result, so callers ASSERT_TRUE them. When the
// test failed, the destructor prints the tail of jackd's log and keeps
// the logs (see keptLogDir()).
class JackPeer {
 public:
  JackPeer();
  ~JackPeer();
  JackPeer(const JackPeer&) = delete;
  JackPeer& operator=(const JackPeer&) = delete;

  const std::string& serverName() const { return server_.name(); }

  // Starts jackd and waits until clients can connect.
  bool startServer();
  // Kills jackd with SIGKILL, as a crash would, and reaps it. Capture
  // clients stay behind, disconnected.
  void killServer();

  // Starts `jack_midi_dump -a <client>` writing to a file, and waits
  // until its client is active: its port "<client>:input" exists and
  // takes a connection (JACK refuses connections to a client that has
  // registered its ports but not yet activated). An earlier capture of
  // that name is stopped first, and its port must be gone.
  bool startCapture(const std::string& client);
  void stopCapture(const std::string& client);
  static std::string inputPort(const std::string& client) { return JackCapture::inputPort(client); }
  // The capture's lines so far as plain hex bytes ("90 30 64").
  std::vector<std::string> captured(const std::string& client) const;
  // Waits until the capture holds at least `n` lines, then returns them all.
  std::vector<std::string> waitForLines(const std::string& client, std::size_t n,
                                        int timeoutMs = 5000) const;

  // Kills every child of every live peer; for a test about to abort.
  static void killAllNow();

  // Where the logs of failed tests are kept.
  static std::string keptLogDir();

 private:
  void keepLogsOfFailure();

  std::string dir_;
  JackServer server_;
  std::string oldServerEnv_;
  bool hadServerEnv_ = false;
  std::map<std::string, JackCapture> captures_;
};

}  // namespace gsod::test
