// Opens a song, sets one effect setting at one of its effect points and
// saves it elsewhere, as the window would: for scripts that hand the
// result to another program.
//   song_point_edit IN OUT POINT OFFSET VALUE   (POINT from 1, OFFSET hex)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "midi/PacingProfile.h"
#include "song/SongLoad.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s IN OUT POINT OFFSET VALUE\n", argv[0]);
    return 2;
  }
  gsod::SongLoad load = gsod::loadSong(argv[1]);
  if (!load.ok()) {
    std::fprintf(stderr, "%s\n", load.error.c_str());
    return 1;
  }
  gsod::SongDocument& doc = *load.document;
  const int point = std::atoi(argv[3]) - 1;
  if (point < 0 || point >= doc.pointCount()) {
    std::fprintf(stderr, "the song has %d effect points\n", doc.pointCount());
    return 1;
  }
  gsod::EffectSound sound = doc.soundAt(point);
  sound.setValue(static_cast<std::uint8_t>(std::stoul(argv[4], nullptr, 16)), std::atoi(argv[5]));
  doc.setSound(point, sound);
  const gsod::PacingProfile module = gsod::PacingProfile::module();
  const gsod::SongBytes written = doc.write({module.afterResetMs, module.exclusiveGapMs()}, 0x10);
  if (!written.error.empty()) {
    std::fprintf(stderr, "%s\n", written.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(written.bytes.data()), static_cast<std::streamsize>(written.bytes.size()));
  for (int i = 0; i < doc.pointCount(); ++i)
    std::printf("%s %s\n", doc.meter().text(doc.pointTick(i)).c_str(), doc.summary(i).c_str());
  return out.good() ? 0 : 1;
}
