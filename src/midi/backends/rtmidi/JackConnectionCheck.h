#pragma once
#include <string>
#include <vector>

namespace gsod {

class JackWatch;
class RtMidiApiOut;

// Tells whether an open really connected our new JACK port to its target.
// RtMidi ignores what jack_connect answers, and the server refuses ports
// of a client not active yet (one still starting), so a port can open
// deaf. Made before the open, the check notes the ports of ours already
// there (another instance of the program may have one of the same name);
// after the open, live() finds the new one and waits for its connection.
class JackConnectionCheck {
 public:
  JackConnectionCheck(const JackWatch& watch, const RtMidiApiOut& out, std::string portName);

  // True once the port the open registered is connected to `target` in
  // the graph the clients run now; false when the server refused the
  // connection or it never went live.
  bool live(const std::string& target) const;

 private:
  // Our registered output ports named portName_.
  std::vector<std::string> ownPorts() const;

  const JackWatch& watch_;
  const RtMidiApiOut& out_;
  std::string portName_;
  std::vector<std::string> before_;
};

}  // namespace gsod
