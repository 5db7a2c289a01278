#include "midi/SoundingNotes.h"

namespace gsod {

void SoundingNotes::track(std::span<const std::uint8_t> m) {
  if (m.size() != 3) return;
  const unsigned kind = m[0] & 0xF0, channel = m[0] & 0x0F;
  const std::size_t slot = channel * 128 + m[1];
  if (kind == 0x90 && m[2] > 0) on_.set(slot);
  else if (kind == 0x80 || kind == 0x90) on_.reset(slot);
  else if (kind == 0xB0 && (m[1] == 0x78 || m[1] == 0x7B)) {
    // all sound off / all notes off end the channel's notes too
    for (std::size_t n = 0; n < 128; ++n) on_.reset(channel * 128 + n);
  }
}

std::vector<std::vector<std::uint8_t>> SoundingNotes::drainNoteOffs() {
  std::vector<std::vector<std::uint8_t>> out;
  for (std::size_t slot = 0; slot < on_.size(); ++slot) {
    if (!on_.test(slot)) continue;
    out.push_back({static_cast<std::uint8_t>(0x80 | (slot / 128)),
                   static_cast<std::uint8_t>(slot % 128), 0x40});
  }
  on_.reset();
  return out;
}

}  // namespace gsod
