#include "support/JackPeer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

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
// Child pids of all peers, for killAllNow(): pid -> is a server.
std::map<pid_t, bool>& livePids() {
  static std::map<pid_t, bool> pids;
  return pids;
}

bool toolInPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Lines of jackd's log shown with a failure.
constexpr int kLogTailLines = 25;
constexpr int kActiveTimeoutMs = 10000;
constexpr int kPortGoneTimeoutMs = 5000;
// Exit status of a child that could not become the tool, as a shell's.
constexpr int kSpawnFailed = 127;

// Standard output to `out` and standard error to `log`; both to one file
// when they are the same. The child is told to end when this process dies,
// so a crashed test leaves no server or capture behind; a signal it can
// handle, as a killed jackd never frees its slot in JACK's registry.
pid_t spawn(const std::vector<std::string>& args, const std::string& out, const std::string& log,
            bool server) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(kSpawnFailed);
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = log == out ? o : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
      _exit(kSpawnFailed);
    execvp(argv[0], argv.data());
    _exit(kSpawnFailed);
  }
  std::lock_guard lock(registryMutex());
  livePids()[pid] = server;
  return pid;
}

void forget(pid_t pid) {
  std::lock_guard lock(registryMutex());
  livePids().erase(pid);
}

bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

jack_client_t* openProbe(const std::string& serverName) {
  jack_status_t status{};
  return jack_client_open("gsod-peer-probe",
                          static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                          serverName.c_str());
}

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

JackPeer::JackPeer() {
  static std::atomic<int> counter{0};
  serverName_ = "gsod-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  char tmpl[] = "/tmp/gsod-jackpeer-XXXXXX";
  if (mkdtemp(tmpl)) dir_ = tmpl;
  if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) {
    hadServerEnv_ = true;
    oldServerEnv_ = old;
  }
  setenv("JACK_DEFAULT_SERVER", serverName_.c_str(), 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  std::lock_guard lock(registryMutex());
  livePeers().insert(this);
}

JackPeer::~JackPeer() {
  for (auto& [name, child] : captures_) stopCapture(name);
  // A killed server's registry slot is freed only by a server of the
  // same name: start one and stop it cleanly.
  if (slotLeaked_ && server_.pid < 0) startServer();
  stopChild(server_, 5000);
  removeServerLeftovers();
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

bool JackPeer::startServer() {
  if (!toolInPath("jackd")) {
    ADD_FAILURE() << "jackd not found in PATH (Debian package jackd2)";
    return false;
  }
  if (dir_.empty()) {
    ADD_FAILURE() << "cannot create a temporary directory under /tmp";
    return false;
  }
  stopChild(server_, 5000);
  removeServerLeftovers();
  // One log per start, jackd's errors (xruns among them) and its other
  // output interleaved.
  server_.logFile = dir_ + "/jackd-" + std::to_string(++serverStarts_) + ".log";
  server_.outFile = server_.logFile;
  // Realtime first: on a loaded machine a non-realtime server misses
  // cycles whenever a client joins, and the events of a missed cycle never
  // reach the captures. Where realtime is refused, run without it.
  bool up = false;
  for (const bool realtime : {true, false}) {
    std::vector<std::string> args{"jackd", "-n", serverName_};
    if (realtime) args.insert(args.end(), {"-R", "-P", "10"});
    else args.emplace_back("--no-realtime");
    args.insert(args.end(), {"-d", "dummy", "-r", "48000", "-p", "256"});
    server_.pid = spawn(args, server_.outFile, server_.logFile, true);
    if (server_.pid < 0) {
      ADD_FAILURE() << "cannot start jackd";
      return false;
    }
    up = waitForServer(10000, realtime);
    if (up) break;
    stopChild(server_, 5000);
    removeServerLeftovers();
  }
  if (up) slotLeaked_ = false;  // the same name took the dead server's slot over
  return up;
}

void JackPeer::killServer() {
  if (server_.pid < 0) return;
  kill(server_.pid, SIGKILL);
  waitpid(server_.pid, nullptr, 0);
  forget(server_.pid);
  server_.pid = -1;
  removeServerLeftovers();
  slotLeaked_ = true;
}

bool JackPeer::startCapture(const std::string& client) {
  if (!toolInPath("jack_midi_dump")) {
    ADD_FAILURE() << "jack_midi_dump not found in PATH (Debian package jackd2 / jack-example-tools)";
    return false;
  }
  Child& child = captures_[client];
  if (child.pid >= 0) {
    stopChild(child, 1000);
    // The old port, still listed, would pass for the new one.
    if (!waitForPortGone(inputPort(client), kPortGoneTimeoutMs)) {
      ADD_FAILURE() << "the port of the stopped capture " << client << " stayed";
      return false;
    }
  }
  child.outFile = dir_ + "/" + client + ".txt";
  child.logFile = dir_ + "/" + client + ".log";
  child.pid = spawn({"jack_midi_dump", "-a", client}, child.outFile, child.logFile, false);
  if (child.pid < 0) {
    ADD_FAILURE() << "cannot start jack_midi_dump";
    return false;
  }
  return waitForPort(inputPort(client), child, 10000) &&
         waitUntilActive(inputPort(client), child, kActiveTimeoutMs);
}

void JackPeer::stopCapture(const std::string& client) {
  auto it = captures_.find(client);
  if (it == captures_.end() || it->second.pid < 0) return;
  stopChild(it->second, 1000);
  // The server must have dropped the dead client before it stops: jackd
  // that writes to the dead client's socket while shutting down dies of
  // SIGPIPE, and a server that dies never frees its slot in JACK's server
  // registry (eight per machine; the ninth server then fails to start).
  if (server_.pid >= 0 && !waitForPortGone(inputPort(client), kPortGoneTimeoutMs))
    ADD_FAILURE() << "the server kept the port of the stopped capture " << client;
}

std::vector<std::string> JackPeer::captured(const std::string& client) const {
  std::vector<std::string> lines;
  auto it = captures_.find(client);
  if (it == captures_.end()) return lines;
  static const std::regex stamped(R"(^ *[0-9+-]+: (.*)$)");
  static const std::regex described(R"( (note|control).*$)");
  std::ifstream in(it->second.outFile);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, stamped)) continue;
    std::string bytes = std::regex_replace(m[1].str(), described, "");
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    lines.push_back(bytes);
  }
  return lines;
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
  // Clients first, servers a second later and by SIGTERM, so that the
  // servers exit cleanly and free their registry slots.
  for (bool servers : {false, true}) {
    std::set<pid_t> left;
    for (auto [pid, server] : livePids())
      if (server == servers) left.insert(pid);
    for (pid_t pid : left) kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(servers ? 3 : 1);
    while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
      std::erase_if(left, [](pid_t pid) { return exited(pid); });
      sleepMs(20);
    }
    for (pid_t pid : left) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!servers) sleepMs(1000);
  }
  livePids().clear();
  // No destructor runs after this: remove what they would have.
  for (JackPeer* peer : livePeers()) {
    peer->server_.pid = -1;
    peer->removeServerLeftovers();
    std::error_code ec;
    if (!peer->dir_.empty()) fs::remove_all(peer->dir_, ec);
  }
}

bool JackPeer::waitForServer(int timeoutMs, bool quiet) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (exited(server_.pid)) {
      forget(server_.pid);
      server_.pid = -1;
      if (!quiet) ADD_FAILURE() << "jackd exited at start:\n" << readLog(server_);
      return false;
    }
    if (jack_client_t* probe = openProbe(serverName_)) {
      jack_client_close(probe);
      return true;
    }
    sleepMs(50);
  }
  if (!quiet)
    ADD_FAILURE() << "jackd did not accept clients within " << timeoutMs << " ms:\n"
                  << readLog(server_);
  return false;
}

bool JackPeer::waitForPort(const std::string& port, const Child& owner, int timeoutMs) {
  jack_client_t* probe = openProbe(serverName_);
  if (!probe) {
    ADD_FAILURE() << "no JACK server to wait for " << port << " on";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool found = false;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    found = jack_port_by_name(probe, port.c_str()) != nullptr;
    if (!found) {
      if (exited(owner.pid)) break;
      sleepMs(20);
    }
  }
  jack_client_close(probe);
  if (!found) ADD_FAILURE() << "port " << port << " did not appear:\n" << readLog(owner);
  return found;
}

// Connects a port of an active probe client of ours to `port` until the
// server takes it: only then is the port's client active.
bool JackPeer::waitUntilActive(const std::string& port, const Child& owner, int timeoutMs) {
  jack_client_t* probe = openProbe(serverName_);
  if (!probe) {
    ADD_FAILURE() << "no JACK server to probe " << port << " on";
    return false;
  }
  jack_port_t* out = jack_port_register(probe, "probe", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  bool active = false;
  if (out && jack_activate(probe) == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!active && std::chrono::steady_clock::now() < deadline && !exited(owner.pid)) {
      const int rc = jack_connect(probe, jack_port_name(out), port.c_str());
      active = rc == 0 || rc == EEXIST;
      if (!active) sleepMs(10);
    }
    if (active) jack_disconnect(probe, jack_port_name(out), port.c_str());
  }
  jack_client_close(probe);
  if (!active) ADD_FAILURE() << "the client of " << port << " did not become active:\n" << readLog(owner);
  return active;
}

bool JackPeer::waitForPortGone(const std::string& port, int timeoutMs) {
  jack_client_t* probe = openProbe(serverName_);
  if (!probe) return true;  // no server, no port
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool gone = false;
  while (!(gone = jack_port_by_name(probe, port.c_str()) == nullptr) &&
         std::chrono::steady_clock::now() < deadline)
    sleepMs(10);
  jack_client_close(probe);
  return gone;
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
  std::string tails;
  for (int start = 1; start <= serverStarts_; ++start) {
    const std::string log = dir_ + "/jackd-" + std::to_string(start) + ".log";
    tails += "--- jackd-" + std::to_string(start) + ".log, last " + std::to_string(kLogTailLines) +
             " lines:\n" + lastLines(log, kLogTailLines);
  }
  ADD_FAILURE() << "JACK peer of the failed test; logs kept in " << kept << "\n" << tails;
}

void JackPeer::stopChild(Child& child, int termWaitMs) {
  if (child.pid < 0) return;
  kill(child.pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(termWaitMs);
  bool gone = exited(child.pid);
  while (!gone && std::chrono::steady_clock::now() < deadline) {
    sleepMs(10);
    gone = exited(child.pid);
  }
  if (!gone) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  forget(child.pid);
  child.pid = -1;
}

// A server that died leaves its shared-memory files, which stop the next
// server of that name from starting. Our name is ours alone.
void JackPeer::removeServerLeftovers() const {
  if (server_.pid >= 0) return;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev/shm", ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("jack_" + serverName_ + "_") ||
        name.starts_with("jack_sem." + std::to_string(getuid()) + "_" + serverName_ + "_"))
      fs::remove(e.path(), ec);
  }
}

std::string JackPeer::readLog(const Child& child) const {
  std::ifstream in(child.logFile);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace gsod::test
