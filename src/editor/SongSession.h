#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "song/SongDocument.h"
#include "song/SongLoad.h"

namespace gsod {

class Editor;

// What the window shows of one effect point: "5:1:000", "Hexa Chorus,
// parts 1 and 3", where it is and whether it differs from the file.
struct SongPointView {
  std::string position;
  std::string summary;
  std::uint32_t tick = 0;
  int track = 0;  // 0-based, in file order
  bool changed = false;
};

// A place the window offers for a new point: a bar's start, "12:1:000".
struct SongPosition {
  std::uint32_t tick = 0;
  std::string text;
};

// "" when it worked, else the reason to show.
struct SongResult {
  std::string error;
  bool ok() const { return error.empty(); }
};

// What the session tells its view, from the thread that drives it.
class SongSessionObserver {
 public:
  virtual ~SongSessionObserver() = default;
  // A song opened, saved or closed, the points or the current one changed,
  // a point's summary or the modified mark changed: show them again.
  virtual void songChanged() {}
};

// The song open in the editor, with the editor's sound on one of its
// effect points. Qt-free; the window forwards the user's song commands
// and shows points(), songName() and isModified().
//
// The session follows the editor's sound: the editor calls it back on
// every change of the shown sound (an edit, an undo, A/B, a paste, a
// library pick), so every edit lands on the current point, whatever path
// made it. Choosing a point hands its sound to the editor as a fresh
// start: sent as the differences from what the module holds, with the
// undo history emptied, so undo never carries one point's sound into
// another.
//
// Opening in two steps keeps a big song off the UI thread:
//   SongLoad load = SongSession::load(path);   // any thread, no state
//   SongResult r = session.adopt(std::move(load));  // UI thread, cheap
// open(path) does both at once.
class SongSession {
 public:
  explicit SongSession(Editor& editor);
  ~SongSession();
  SongSession(const SongSession&) = delete;
  SongSession& operator=(const SongSession&) = delete;

  void setObserver(SongSessionObserver* observer) { observer_ = observer; }

  // Reads, checks and analyses the file; touches no session and no
  // editor, so a worker thread may run it.
  static SongLoad load(const std::string& path);
  // Takes a finished load as the open song (the previous one is dropped
  // unasked: the window asks about unsaved changes first) and chooses its
  // first point. A failed load changes nothing and gives its reason.
  SongResult adopt(SongLoad load);
  SongResult open(const std::string& path) { return adopt(load(path)); }
  void close();

  bool isOpen() const { return document_ != nullptr; }
  bool isModified() const;
  // The file's name without its folder ("ballad.mid"); "" when none is open.
  std::string songName() const;
  const std::string& path() const { return path_; }

  // In tick order; never empty while a song is open.
  std::vector<SongPointView> points() const;
  std::optional<int> currentPoint() const { return current_; }
  // Puts the sound that holds at the point into the editor and sends it.
  void choosePoint(int index);
  // A point at `tick` holding the sound that holds there, chosen; an
  // existing point at that tick is chosen instead. Its index.
  int addPointAt(std::uint32_t tick);
  // Its messages go on save. The last point cannot go (false): a song
  // always shows one. The point before it (or the next) is chosen.
  bool removePoint(int index);

  // Where new points can go: the start of every bar up to the song's end.
  std::vector<SongPosition> bars() const;
  std::string positionText(std::uint32_t tick) const;
  std::uint32_t endTick() const;

  // Writes the song with the changed points' messages replaced, through a
  // temporary file renamed over the target; reopens what was written, so
  // the points then are the file's. The device byte of new messages is
  // that of the point's own messages, else the song's, else the editor's.
  SongResult save();
  SongResult saveAs(const std::string& path);

 private:
  void editorSoundChanged();
  void changed();

  Editor& editor_;
  SongSessionObserver* observer_ = nullptr;
  std::unique_ptr<SongDocument> document_;
  std::string path_;
  std::optional<int> current_;
  // Set while the session itself hands a sound to the editor.
  bool loading_ = false;
};

}  // namespace gsod
