// The open song in the editor: choosing points sends their sounds, edits
// land on the current point, saving writes and reopens, on the recording
// port and a fake clock.
#include <gtest/gtest.h>

#include "editor/SongSession.h"
#include "song/SongFiles.h"
#include "support/EditorFixture.h"
#include "support/TestFiles.h"

namespace gsod::test {
namespace {

constexpr std::uint8_t kDrive1 = 0x04;
constexpr std::uint8_t kLevel1 = 0x13;
constexpr std::uint32_t kBar = 384;  // 96 ticks a quarter, 4/4

std::string asText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The setup at tick 0 (OD1/OD2, Drive 60, part 1 on), Drive 90 at bar 3.
Bytes twoPointSong() {
  return smfFile(1, 96,
                 {trackChunk({{0, tempoEvent(500000)}}),
                  trackChunk({{0, gsReset()},
                              {0, effectType(0x11, 0x03)},
                              {0, effectParam(kDrive1, 60)},
                              {0, effectAssign(1, true)},
                              {2 * kBar, effectParam(kDrive1, 90)},
                              {2 * kBar + 1, {0x90, 60, 100}},
                              {3 * kBar, {0x80, 60, 0}}})});
}

struct SessionChanges : SongSessionObserver {
  void songChanged() override { ++count; }
  int count = 0;
};

struct SongSessionTest : EditorFixture {
  std::filesystem::path dir = makeTempDir("song-session");
  std::filesystem::path songPath = dir / "ballad.mid";
  SongSession session{editor};
  SessionChanges changes;

  SongSessionTest() {
    session.setObserver(&changes);
    writeFile(songPath, asText(twoPointSong()));
  }
  ~SongSessionTest() override { removeTempDir(dir); }

  void openSong() {
    startAndSettle();
    ASSERT_TRUE(session.open(songPath.string()).ok());
    settle();
  }
  std::vector<std::string> sent() {
    run();
    std::vector<std::string> out = wire(svc);
    svc.clearLog();
    return out;
  }
};

TEST_F(SongSessionTest, ChoosingAPointSendsWhatDiffersFromTheModule) {
  startAndSettle();  // the start sound: OD1/OD2 at its defaults, no part
  ASSERT_TRUE(session.open(songPath.string()).ok());
  EXPECT_EQ(session.currentPoint(), 0);
  EXPECT_EQ(sent(), (std::vector<std::string>{hex(effectParam(kDrive1, 60)), hex(effectAssign(1, true))}));
  session.choosePoint(1);
  EXPECT_EQ(sent(), (std::vector<std::string>{hex(effectParam(kDrive1, 90))}));
  EXPECT_EQ(editor.sound().value(kDrive1), 90);
  session.choosePoint(0);
  EXPECT_EQ(sent(), (std::vector<std::string>{hex(effectParam(kDrive1, 60))}));
}

TEST_F(SongSessionTest, ShowsThePointsAndTheSong) {
  openSong();
  const std::vector<SongPointView> points = session.points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].position, "1:1:000");
  EXPECT_EQ(points[0].summary, "GS reset, OD1/OD2, +OD1 Drive 60, part 1");
  EXPECT_EQ(points[1].position, "3:1:000");
  EXPECT_EQ(points[1].summary, "+OD1 Drive 90");
  EXPECT_EQ(points[1].track, 1);
  EXPECT_EQ(session.songName(), "ballad.mid");
  EXPECT_FALSE(session.isModified());
  const std::vector<SongPosition> bars = session.bars();
  ASSERT_EQ(bars.size(), 4u);  // the last note ends bar 4's first tick
  EXPECT_EQ(bars[2].tick, 2 * kBar);
  EXPECT_EQ(bars[2].text, "3:1:000");
}

TEST_F(SongSessionTest, EditsLandOnTheCurrentPointAndUndoStaysInsideIt) {
  openSong();
  session.choosePoint(1);
  EXPECT_FALSE(editor.history().canUndo());  // the other point's sound is out of reach
  const int before = changes.count;
  editor.setParameter(kLevel1, 100);
  EXPECT_GT(changes.count, before);
  EXPECT_TRUE(session.isModified());
  const std::vector<SongPointView> points = session.points();
  EXPECT_FALSE(points[0].changed);
  EXPECT_TRUE(points[1].changed);
  EXPECT_EQ(points[1].summary, "+OD1 Drive 90, OD1 Level 100");
  // Back to what the file says: nothing to save.
  ASSERT_TRUE(editor.undo());
  EXPECT_FALSE(session.isModified());
  EXPECT_FALSE(editor.undo());
  // A/B: the other slot's sound lands on the point as any edit does.
  editor.setParameter(kLevel1, 10);
  editor.switchSlot();
  editor.setParameter(kDrive1, 5);
  session.choosePoint(0);
  session.choosePoint(1);
  EXPECT_EQ(editor.sound().value(kDrive1), 5);
}

TEST_F(SongSessionTest, SaveAsWritesTheSongAndReopensIt) {
  openSong();
  session.choosePoint(1);
  editor.setParameter(kLevel1, 100);
  sent();
  const std::filesystem::path target = dir / "ballad-2.mid";
  const SongResult saved = session.saveAs(target.string());
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_FALSE(session.isModified());
  EXPECT_EQ(session.songName(), "ballad-2.mid");
  EXPECT_EQ(session.currentPoint(), 1);
  EXPECT_EQ(readFile(songPath), asText(twoPointSong()));  // the original stays

  SongLoad reread = SongSession::load(target.string());
  ASSERT_TRUE(reread.ok()) << reread.error;
  ASSERT_EQ(reread.document->pointCount(), 2);
  EXPECT_EQ(reread.document->soundAt(1).value(kLevel1), 100);
  EXPECT_EQ(reread.document->soundAt(1).value(kDrive1), 90);
  // Saving sent nothing: the module holds the sound already.
  EXPECT_TRUE(sent().empty());
}

TEST_F(SongSessionTest, AFailedSaveKeepsTheEditsAndSaysWhy) {
  openSong();
  editor.setParameter(kLevel1, 100);
  const SongResult saved = session.saveAs((dir / "missing" / "x.mid").string());
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.error.find("x.mid"), std::string::npos) << saved.error;
  EXPECT_TRUE(session.isModified());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(SongSessionTest, ABrokenSongIsRefusedAndTheOpenOneStays) {
  openSong();
  Bytes broken = twoPointSong();
  broken.resize(broken.size() - 5);
  const std::filesystem::path bad = dir / "broken.mid";
  writeFile(bad, asText(broken));
  const SongResult r = session.open(bad.string());
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("broken.mid"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Truncated track"), std::string::npos) << r.error;
  EXPECT_EQ(session.songName(), "ballad.mid");
  EXPECT_TRUE(sent().empty());
}

TEST_F(SongSessionTest, PointsAddedAndRemovedAreChosenAndMarked) {
  openSong();
  const int added = session.addPointAt(kBar);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(session.currentPoint(), 1);
  EXPECT_TRUE(sent().empty());  // it holds what the setup set
  EXPECT_TRUE(session.isModified());
  EXPECT_EQ(session.points()[1].summary, "nothing set here (holds OD1/OD2)");
  ASSERT_TRUE(session.removePoint(2));
  EXPECT_EQ(session.currentPoint(), 1);
  EXPECT_EQ(session.points().size(), 2u);
  session.close();
  EXPECT_FALSE(session.isOpen());
  EXPECT_TRUE(session.points().empty());
  // Closed, the editor's edits belong to no song.
  editor.setParameter(kLevel1, 3);
  EXPECT_FALSE(session.isModified());
}

}  // namespace
}  // namespace gsod::test
