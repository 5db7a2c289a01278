#pragma once
#include <memory>
#include <string>

#include "midi/backends/jack/JackPortClient.h"
#include "midi/backends/jack/JackWatch.h"

namespace gsod {

// What the program keeps of one JACK server: a watch, which lists ports,
// connects them and notices the server's end without taking part in its
// cycles, and the one client that holds our ports. The output and the
// input services share it, found by client name, so however many ports we
// have open the server wakes one client of ours a cycle.
class JackSession {
 public:
  // Who holds the session: one output and one input service at most, as
  // the client has one port of each.
  enum class Role { Output, Input };

  // A session of that name whose role is free, or a new one; null when no
  // server runs, it refuses us, or a dead server's session is still held
  // (see JackWatch::connect()). The role is free again once the pointer
  // returned and its copies are gone.
  static std::shared_ptr<JackSession> connect(const std::string& clientName, Role role);
  ~JackSession();
  JackSession(const JackSession&) = delete;
  JackSession& operator=(const JackSession&) = delete;

  // False once the server has shut down or thrown us out.
  bool alive() const { return watch_->alive() && ports_->alive(); }
  JackWatch& watch() { return *watch_; }
  const JackWatch& watch() const { return *watch_; }
  JackPortClient& ports() { return *ports_; }
  const JackPortClient& ports() const { return *ports_; }
  // The name the holder of our ports goes by; other instances of the
  // program get one of their own.
  const std::string& clientName() const { return clientName_; }

 private:
  JackSession(std::unique_ptr<JackWatch> watch, std::unique_ptr<JackPortClient> ports,
              std::string clientName);

  static std::shared_ptr<JackSession> claim(std::shared_ptr<JackSession> session, Role role);

  std::unique_ptr<JackWatch> watch_;
  std::unique_ptr<JackPortClient> ports_;
  std::string clientName_;
  // Guarded by the sessions' mutex.
  bool outputTaken_ = false;
  bool inputTaken_ = false;
};

}  // namespace gsod
