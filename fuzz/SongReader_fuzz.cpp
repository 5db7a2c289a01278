// Feeds arbitrary bytes to the song reader. A song it takes must come back
// byte for byte when nothing changes, and, with a point's sound changed,
// be written as a song it takes again (or refused with a reason).
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "song/SongDocument.h"
#include "song/SongReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  auto read = gsod::readSong(bytes);
  if (auto* error = std::get_if<gsod::PatchError>(&read)) {
    if (error->problem.empty()) std::abort();
    return 0;
  }
  gsod::Song& song = std::get<gsod::Song>(read);
  // An RMID wrapper's sizes are written as they should be, whatever the file said.
  if (!song.rmid && gsod::writeSong(song, {}).bytes != bytes) std::abort();

  gsod::SongDocument doc(std::move(song));
  for (int i = 0; i < doc.pointCount(); ++i) {
    (void)doc.summary(i);
    (void)doc.meter().text(doc.pointTick(i));
  }
  const int last = doc.pointCount() - 1;
  gsod::EffectSound sound = doc.soundAt(last);
  sound.setAssigned(gsod::GsPart(1), !sound.assigned(gsod::GsPart(1)));
  doc.setSound(last, sound);
  const gsod::SongBytes written = doc.write({50, 40}, 0x10);
  if (written.error.empty() && std::holds_alternative<gsod::PatchError>(gsod::readSong(written.bytes))) std::abort();
  return 0;
}
