#pragma once
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

namespace gsod {

// Which notes a port started and has not ended, so a reset can end them.
class SoundingNotes {
 public:
  // Follows one short message as it went out.
  void track(std::span<const std::uint8_t> message);
  // Note Off messages (3 bytes each) for every sounding note; forgets them.
  std::vector<std::vector<std::uint8_t>> drainNoteOffs();

 private:
  std::bitset<16 * 128> on_;
};

}  // namespace gsod
