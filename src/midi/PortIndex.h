#pragma once
#include <compare>
#include <ostream>

namespace gsod {

// Which port of the output service: its index in the service's own
// enumeration (0 .. count-1), or the port of our own that others connect
// to. Not a list position (ports whose name cannot be read get no list
// entry) and not a GS device ID.
struct PortIndex {
  static constexpr int kOwnPort = -1;

  int value = 0;

  static constexpr PortIndex ownPort() { return PortIndex{kOwnPort}; }
  constexpr bool isOwnPort() const { return value == kOwnPort; }
  constexpr auto operator<=>(const PortIndex&) const = default;
  friend std::ostream& operator<<(std::ostream& out, PortIndex p) {
    return p.isOwnPort() ? out << "own port" : out << "port " << p.value;
  }
};

// An entry of the device list the user picks from, or none.
struct ListPosition {
  static constexpr int kNone = -1;

  int value = kNone;

  constexpr bool isNone() const { return value < 0; }
  constexpr auto operator<=>(const ListPosition&) const = default;
  friend std::ostream& operator<<(std::ostream& out, ListPosition p) {
    return p.isNone() ? out << "no entry" : out << "entry " << p.value;
  }
};

}  // namespace gsod
