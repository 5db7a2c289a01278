#pragma once
#include <memory>
#include <string>

#include "song/SongDocument.h"

namespace gsod {

// A song read and analysed from a file, or why it could not be.
struct SongLoad {
  std::string path;
  std::unique_ptr<SongDocument> document;
  std::string error;

  bool ok() const { return document != nullptr; }
};

// Far above any song; a bigger file is refused before it is read.
inline constexpr std::uintmax_t kMaxSongFileBytes = std::uintmax_t{64} << 20;

// Reads the file whole, parses and analyses it; no shared state, so any
// thread may call it. Errors name the file.
SongLoad loadSong(const std::string& path, const EffectCatalog& catalog = EffectCatalog::builtIn());

}  // namespace gsod
