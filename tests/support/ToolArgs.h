#pragma once
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace gsod::test {

// Command-line reading shared by the test tools: `--option value` pairs
// and bare words, in any order.
class ToolArgs {
 public:
  // Exit status for a bad command line; 1 is a failure at run time.
  static constexpr int kUsageStatus = 2;

  ToolArgs(int argc, char** argv) : argc_(argc), argv_(argv) {}

  bool more() const { return next_ < argc_; }
  const std::string& current() const { return current_; }
  // Takes the next argument.
  const std::string& take() { return current_ = argv_[next_++]; }
  // The value after the option just taken; nothing at the end.
  std::optional<std::string> value() {
    if (!more()) return std::nullopt;
    return std::string(argv_[next_++]);
  }

  // A whole number within [min, max] in decimal or, with 0x, hex.
  static std::optional<long> number(const std::optional<std::string>& text, long min, long max) {
    if (!text || text->empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text->c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || n < min || n > max) return std::nullopt;
    return n;
  }

 private:
  int argc_;
  char** argv_;
  int next_ = 1;
  std::string current_;
};

// Blocks SIGINT and SIGTERM (and SIGUSR1 when asked) in this thread and in
// every thread started after it, so that only sigwait() sees them.
inline sigset_t blockToolSignals(bool withUsr1) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  if (withUsr1) sigaddset(&set, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

}  // namespace gsod::test
