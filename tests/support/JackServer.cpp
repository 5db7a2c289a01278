#include "support/JackServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace gsod::test {

namespace fs = std::filesystem;

namespace {

// Lines of jackd's log shown with a failure.
constexpr int kLogTailLines = 25;

std::string lastLines(const std::string& file, int count) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail;
  const std::size_t from = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
  for (std::size_t i = from; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

}  // namespace

JackServer::JackServer(std::string name, std::string dir)
    : name_(std::move(name)), dir_(std::move(dir)), probe_(name_) {}

bool JackServer::start() {
  if (!toolInPath("jackd")) {
    ADD_FAILURE() << "jackd not found in PATH (Debian package jackd2)";
    return false;
  }
  if (dir_.empty()) {
    ADD_FAILURE() << "cannot create a temporary directory under /tmp";
    return false;
  }
  process_.stop(5000);
  removeLeftovers();
  const std::string log = dir_ + "/jackd-" + std::to_string(++starts_) + ".log";
  // Realtime first: on a loaded machine a non-realtime server misses
  // cycles whenever a client joins, and the events of a missed cycle never
  // reach the captures. Where realtime is refused, run without it.
  bool up = false;
  for (const bool realtime : {true, false}) {
    std::vector<std::string> args{"jackd", "-n", name_};
    if (realtime) args.insert(args.end(), {"-R", "-P", "10"});
    else args.emplace_back("--no-realtime");
    args.insert(args.end(), {"-d", "dummy", "-r", "48000", "-p", "256"});
    if (!process_.spawn(args, log, log, true)) {
      ADD_FAILURE() << "cannot start jackd";
      return false;
    }
    up = waitForServer(10000, realtime);
    if (up) break;
    process_.stop(5000);
    removeLeftovers();
  }
  if (up) slotLeaked_ = false;  // the same name took the dead server's slot over
  return up;
}

void JackServer::kill() {
  if (!process_.running()) return;
  process_.killAndReap();
  removeLeftovers();
  slotLeaked_ = true;
}

void JackServer::shutDown() {
  // A killed server's registry slot is freed only by a server of the
  // same name: start one and stop it cleanly.
  if (slotLeaked_ && !process_.running()) start();
  process_.stop(5000);
  removeLeftovers();
}

void JackServer::forgetKilled() {
  process_.forget();
  removeLeftovers();
}

std::string JackServer::logTails() const {
  std::string tails;
  for (int start = 1; start <= starts_; ++start) {
    const std::string log = dir_ + "/jackd-" + std::to_string(start) + ".log";
    tails += "--- jackd-" + std::to_string(start) + ".log, last " + std::to_string(kLogTailLines) +
             " lines:\n" + lastLines(log, kLogTailLines);
  }
  return tails;
}

bool JackServer::waitForServer(int timeoutMs, bool quiet) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (process_.exited()) {
      process_.forget();
      if (!quiet) ADD_FAILURE() << "jackd exited at start:\n" << process_.readLog();
      return false;
    }
    if (jack_client_t* probe = probe_.open()) {
      jack_client_close(probe);
      return true;
    }
    sleepMs(50);
  }
  if (!quiet)
    ADD_FAILURE() << "jackd did not accept clients within " << timeoutMs << " ms:\n"
                  << process_.readLog();
  return false;
}

// A server that died leaves its shared-memory files, which stop the next
// server of that name from starting. Our name is ours alone.
void JackServer::removeLeftovers() const {
  if (process_.running()) return;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev/shm", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("jack_" + name_ + "_") ||
        name.starts_with("jack_sem." + std::to_string(getuid()) + "_" + name_ + "_"))
      fs::remove(e.path(), ec);
  }
}

}  // namespace gsod::test
