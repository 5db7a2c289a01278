#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace gsod::test {

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
// Child pids of all peers, for killAllNow(): pid -> is a server.
std::map<pid_t, bool>& livePids() {
  static std::map<pid_t, bool> pids;
  return pids;
}

// Exit status of a child that could not become the tool, as a shell's.
constexpr int kSpawnFailed = 127;

bool hasExited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

bool toolInPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
  return false;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The child is told to end when this process dies, so a crashed test
// leaves no server or capture behind; a signal it can handle, as a killed
// jackd never frees its slot in JACK's registry.
bool ChildProcess::spawn(const std::vector<std::string>& args, const std::string& outFile,
                         const std::string& logFile, bool server) {
  outFile_ = outFile;
  logFile_ = logFile;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    pid_ = -1;
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(kSpawnFailed);
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = logFile_ == outFile_ ? o : open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
      _exit(kSpawnFailed);
    execvp(argv[0], argv.data());
    _exit(kSpawnFailed);
  }
  pid_ = pid;
  std::lock_guard lock(registryMutex());
  livePids()[pid] = server;
  return true;
}

bool ChildProcess::exited() const { return hasExited(pid_); }

void ChildProcess::stop(int termWaitMs) {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(termWaitMs);
  bool gone = exited();
  while (!gone && std::chrono::steady_clock::now() < deadline) {
    sleepMs(10);
    gone = exited();
  }
  if (!gone) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  forget();
}

void ChildProcess::killAndReap() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  forget();
}

void ChildProcess::forget() {
  {
    std::lock_guard lock(registryMutex());
    livePids().erase(pid_);
  }
  pid_ = -1;
}

std::string ChildProcess::readLog() const {
  std::ifstream in(logFile_);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void ChildProcess::killAllNow() {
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
      std::erase_if(left, [](pid_t pid) { return hasExited(pid); });
      sleepMs(20);
    }
    for (pid_t pid : left) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!servers) sleepMs(1000);
  }
  livePids().clear();
}

}  // namespace gsod::test
