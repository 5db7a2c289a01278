#pragma once
#include <compare>
#include <ostream>

namespace gsod {

// Which port of the input service: its index in the service's own
// enumeration (0 .. count-1) as of the last count. Never an output
// PortIndex: the two services number different lists.
struct InPortIndex {
  int value = 0;

  constexpr auto operator<=>(const InPortIndex&) const = default;
  friend std::ostream& operator<<(std::ostream& out, InPortIndex p) {
    return out << "input port " << p.value;
  }
};

}  // namespace gsod
