#pragma once
#include <string>
#include <vector>

#include "midi/InPortIndex.h"
#include "midi/InputMessage.h"
#include "midi/MidiInService.h"
#include "midi/MidiInputParser.h"
#include "midi/MidiResult.h"

namespace gsod {

// The one MIDI input: the sources the service lists, the one chosen (kept
// by name, so it survives its port coming and going), the port open on it,
// and what arrives there as whole messages.
//
// Operations:
//   refresh()        reads the list again; reopens the chosen source when
//                    it is back, forgets the open port when it went (its
//                    source or its server), also when a source of its
//                    name came at once.
//   choose(name)     lists the sources and opens that one ("" closes the
//                    input).
//   take()           the messages that arrived since the last take.
class InputConnection {
 public:
  // What refresh() saw happen to the chosen source.
  enum class Change { None, Gone, Back, BackNotOpened };

  explicit InputConnection(MidiInService& service) : service_(service) {}

  // See MidiInService::prepare().
  bool prepare() { return service_.prepare(); }
  Change refresh();
  MidiResult choose(const std::string& name);

  const std::vector<std::string>& names() const { return names_; }
  // "" when no input is chosen.
  const std::string& chosen() const { return chosen_; }
  bool isOpen() const { return service_.isOpen(); }
  MidiInService& service() { return service_; }

  std::vector<InputMessage> take();

 private:
  // Lists the sources; a port of this program's own is no source (it
  // would loop what we send back to us).
  void list();
  // The list position of `name`, or -1.
  int find(const std::string& name) const;
  MidiResult open(const std::string& name);

  MidiInService& service_;
  MidiInputParser parser_;
  std::vector<std::string> names_;
  std::vector<InPortIndex> ports_;
  std::string chosen_;
  // The chosen source was opened and not yet found gone: a port the
  // service lost with its server counts here until refresh() sees it.
  bool open_ = false;
};

}  // namespace gsod
