#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace gsod::test {

// A tool run as a child of the test, its output and errors in files.
// Every live child is registered, so that killAllNow() can end them all.
class ChildProcess {
 public:
  // Standard output to `outFile` and standard error to `logFile`; both to
  // one file when they are the same. False when it cannot fork.
  bool spawn(const std::vector<std::string>& args, const std::string& outFile,
             const std::string& logFile, bool server);
  bool running() const { return pid_ >= 0; }
  const std::string& outFile() const { return outFile_; }
  // True once it ended (and reaps it).
  bool exited() const;
  // SIGTERM, up to `termWaitMs` of grace, then SIGKILL; reaps it.
  void stop(int termWaitMs);
  // SIGKILL, as a crash would, and reaps it.
  void killAndReap();
  // Unregisters it once it ended and was reaped.
  void forget();
  std::string readLog() const;

  // Kills every registered child; for a test about to abort.
  static void killAllNow();

 private:
  pid_t pid_ = -1;
  std::string outFile_;
  std::string logFile_;
};

// True when `tool` is an executable in a directory of PATH.
bool toolInPath(const std::string& tool);
// The pause between two looks at what a wait waits for.
void sleepMs(int ms);

}  // namespace gsod::test
