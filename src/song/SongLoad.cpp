/*
 * Takes a path through reading, parsing and analysis, stopping at the first step that fails with
 * its message in `error` and `document` left null.
 */
#include "song/SongLoad.h"

#include "patch/PatchFile.h"
#include "song/SongReader.h"

namespace gsod {

SongLoad loadSong(const std::string& path, const EffectCatalog& catalog) {
  SongLoad load;
  load.path = path;
  auto bytes = readPatchFileBytes(path, kMaxSongFileBytes);
  if (auto* error = std::get_if<PatchError>(&bytes)) {
    load.error = error->message();
    return load;
  }
  auto read = readSong(std::move(std::get<std::vector<std::uint8_t>>(bytes)));
  if (auto* error = std::get_if<PatchError>(&read)) {
    // readSong sees only bytes, so the path is filled in here.
    error->file = path;
    load.error = error->message();
    return load;
  }
  load.document = std::make_unique<SongDocument>(std::move(std::get<Song>(read)), catalog);
  return load;
}

}  // namespace gsod
