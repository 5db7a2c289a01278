#include "midi/backends/jack/JackSession.h"

#include <map>
#include <mutex>

#include "midi/backends/jack/JackClientRegistry.h"

namespace gsod {

namespace {
constexpr const char* kWatchSuffix = "-watch";

// Sessions in use by client name. Both services ready themselves on
// threads of their own, so the first to ask opens the session.
std::mutex sessionsMutex;
std::multimap<std::string, std::weak_ptr<JackSession>>& sessions() {
  static std::multimap<std::string, std::weak_ptr<JackSession>> all;
  return all;
}
}  // namespace

std::shared_ptr<JackSession> JackSession::connect(const std::string& clientName, Role role) {
  std::lock_guard lock(sessionsMutex);
  auto [from, to] = sessions().equal_range(clientName);
  for (auto it = from; it != to;) {
    std::shared_ptr<JackSession> held = it->second.lock();
    if (!held) {
      it = sessions().erase(it);
      continue;
    }
    const bool taken = role == Role::Output ? held->outputTaken_ : held->inputTaken_;
    if (!taken && held->alive()) return claim(std::move(held), role);
    ++it;
  }
  // The watch first: it refuses while a dead server's client is left.
  JackClientRegistry& clients = JackClientRegistry::process();
  std::unique_ptr<JackWatch> watch = JackWatch::connect(clientName + kWatchSuffix, clients);
  if (!watch) return nullptr;
  std::unique_ptr<JackPortClient> ports = JackPortClient::open(clientName, clients);
  if (!ports) return nullptr;
  // The first listing maps the server's whole port table into our memory
  // page by page, tens of milliseconds: done here, on the thread that
  // readies the service, not when the window's thread first lists.
  watch->midiInputPorts();
  std::string name = ports->name();
  std::shared_ptr<JackSession> session(
      new JackSession(std::move(watch), std::move(ports), std::move(name)));
  sessions().emplace(clientName, session);
  return claim(std::move(session), role);
}

std::shared_ptr<JackSession> JackSession::claim(std::shared_ptr<JackSession> session, Role role) {
  bool& taken = role == Role::Output ? session->outputTaken_ : session->inputTaken_;
  taken = true;
  JackSession* raw = session.get();
  // The holder's pointer gives the role back when it goes; the session
  // closes once no role holds it.
  return std::shared_ptr<JackSession>(raw, [owner = std::move(session), &taken](JackSession*) mutable {
    {
      std::lock_guard lock(sessionsMutex);
      taken = false;
    }
    owner.reset();
  });
}

JackSession::JackSession(std::unique_ptr<JackWatch> watch, std::unique_ptr<JackPortClient> ports,
                         std::string clientName)
    : watch_(std::move(watch)), ports_(std::move(ports)), clientName_(std::move(clientName)) {}

JackSession::~JackSession() {
  // The client in the cycles goes first, so nothing of ours runs in a
  // cycle once the watch that follows them has gone.
  ports_.reset();
  watch_.reset();
}

}  // namespace gsod
