#include "support/JackPeer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "support/ChildProcess.h"

namespace gsod::test {

namespace fs = std::filesystem;

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::set<JackPeer*>& livePeers() {
  static std::set<JackPeer*> peers;
  return peers;
}

std::string uniqueServerName() {
  static std::atomic<int> counter{0};
  return "gsod-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Empty when it cannot be made.
std::string makeTempDir() {
  char tmpl[] = "/tmp/gsod-jackpeer-XXXXXX";
  return mkdtemp(tmpl) ? std::string(tmpl) : std::string();
}

}  // namespace

JackPeer::JackPeer() : dir_(makeTempDir()), server_(uniqueServerName(), dir_) {
  if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) {
    hadServerEnv_ = true;
    oldServerEnv_ = old;
  }
  setenv("JACK_DEFAULT_SERVER", server_.name().c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  std::lock_guard lock(registryMutex());
  livePeers().insert(this);
}

JackPeer::~JackPeer() {
  for (auto& [name, capture] : captures_) stopCapture(name);
  server_.shutDown();
  if (::testing::Test::HasFailure()) keepLogsOfFailure();
  if (!dir_.empty()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  if (hadServerEnv_) setenv("JACK_DEFAULT_SERVER", oldServerEnv_.c_str(), 1);
  else unsetenv("JACK_DEFAULT_SERVER");
  std::lock_guard lock(registryMutex());
  livePeers().erase(this);
}

bool JackPeer::startServer() { return server_.start(); }

void JackPeer::killServer() { server_.kill(); }

bool JackPeer::startCapture(const std::string& client) {
  return captures_.try_emplace(client, client, dir_, server_.name()).first->second.start();
}

void JackPeer::stopCapture(const std::string& client) {
  auto it = captures_.find(client);
  if (it == captures_.end() || !it->second.running()) return;
  it->second.stop();
  // The server must have dropped the dead client before it stops: jackd
  // that writes to the dead client's socket while shutting down dies of
  // SIGPIPE, and a server that dies never frees its slot in JACK's server
  // registry (eight per machine; the ninth server then fails to start).
  if (server_.running() && !it->second.waitForPortGone())
    ADD_FAILURE() << "the server kept the port of the stopped capture " << client;
}

std::vector<std::string> JackPeer::captured(const std::string& client) const {
  auto it = captures_.find(client);
  if (it == captures_.end()) return {};
  return it->second.lines();
}

std::vector<std::string> JackPeer::waitForLines(const std::string& client, std::size_t n,
                                                int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<std::string> lines = captured(client);
  while (lines.size() < n && std::chrono::steady_clock::now() < deadline) {
    sleepMs(5);
    lines = captured(client);
  }
  return lines;
}

void JackPeer::killAllNow() {
  std::lock_guard lock(registryMutex());
  ChildProcess::killAllNow();
  // No destructor runs after this: remove what they would have.
  for (JackPeer* peer : livePeers()) {
    peer->server_.forgetKilled();
    std::error_code ec;
    if (!peer->dir_.empty()) fs::remove_all(peer->dir_, ec);
  }
}

std::string JackPeer::keptLogDir() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/gsod-jackpeer-logs";
}

// Shows the end of every jackd log of this peer with the failure, and
// keeps all its logs.
void JackPeer::keepLogsOfFailure() {
  if (dir_.empty()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "peer";
  const std::string kept = keptLogDir() + "/" + name + "-" + fs::path(dir_).filename().string();
  std::error_code ec;
  fs::create_directories(kept, ec);
  fs::copy(dir_, kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  ADD_FAILURE() << "JACK peer of the failed test; logs kept in " << kept << "\n" << server_.logTails();
}

}  // namespace gsod::test
