#pragma once
#include <optional>
#include <string>

namespace gsod {

// RtMidi's index of the `occurrence`-th port (0 = first) named `name`:
// two devices of one model list under one name, and a port is found again
// by its name and place among its namesakes.
template <class Ports>
std::optional<unsigned> findRtMidiPort(const Ports& ports, const std::string& name, unsigned occurrence) {
  for (const auto& port : ports) {
    if (port.name != name) continue;
    if (occurrence == 0) return port.index;
    --occurrence;
  }
  return std::nullopt;
}

}  // namespace gsod
