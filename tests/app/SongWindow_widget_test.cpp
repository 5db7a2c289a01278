// The song in the window, over songs built here: the effect points panel
// and where it sits, choosing a point, an edit landing on it, Ctrl+S, the
// title, new and deleted points, the question before unsaved changes go,
// a bad file, a dropped file and Save song as.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "song/SongLoad.h"
#include "support/CallLog.h"
#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using V = std::vector<std::string>;
using test::gsDataSet;
using test::hexBytes;
using test::joined;

constexpr std::uint32_t kDivision = 480;
constexpr std::uint32_t kBar = 4 * kDivision;
const Bytes kGsReset = hexBytes("F0 41 10 42 12 40 00 7F 00 41 F7");
const Bytes kOdType = gsDataSet({0x40, 0x03, 0x00, 0x11, 0x03});
const Bytes kPart1On = gsDataSet({0x40, 0x41, 0x22, 0x01});

Bytes driveMessage(std::uint8_t value) { return gsDataSet({0x40, 0x03, od::Od1Drive, value}); }

Bytes deltaTime(std::uint32_t ticks) {
  Bytes out{static_cast<std::uint8_t>(ticks & 0x7F)};
  while (ticks >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (ticks & 0x7F)));
  return out;
}

Bytes chunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// An exclusive message as a file keeps it: F0, its length, the rest.
Bytes sysex(std::uint32_t delta, const Bytes& message) {
  Bytes out = joined({deltaTime(delta), {0xF0, static_cast<std::uint8_t>(message.size() - 1)}});
  out.insert(out.end(), message.begin() + 1, message.end());
  return out;
}

Bytes track(const Bytes& events) { return chunk("MTrk", joined({events, hexBytes("00 FF 2F 00")})); }

// Three tracks: the tempo and metre; the effect, set up at the start
// (reset, OD1/OD2, part 1) and changed at bar 3 ("+OD1 Drive" to
// `drive`); notes on part 1, in running status, to bar 5.
Bytes threeTrackSong(std::uint8_t drive) {
  const Bytes conductor = track(hexBytes("00 FF 58 04 04 02 18 08  00 FF 51 03 07 A1 20"));
  const Bytes effect = track(joined({sysex(0, kGsReset), sysex(kDivision / 4, kOdType),
                                     sysex(kDivision / 8, kPart1On),
                                     sysex(2 * kBar - kDivision / 4 - kDivision / 8, driveMessage(drive))}));
  Bytes notes;
  for (std::uint32_t bar = 0; bar < 4; ++bar)
    notes = joined({notes, deltaTime(bar == 0 ? 0 : kDivision), hexBytes(bar == 0 ? "90 3C 64" : "3C 64"),
                    deltaTime(3 * kDivision), hexBytes("3C 00")});
  return joined({chunk("MThd", {0, 1, 0, 3, kDivision >> 8, kDivision & 0xFF}), conductor, effect, track(notes)});
}

void writeBytes(const fs::path& path, const Bytes& bytes) { test::writeFile(path, std::string(bytes.begin(), bytes.end())); }

QString qpath(const fs::path& path) { return QString::fromStdString(path.string()); }

struct SongWindow : test::MainWindowFixture {
  fs::path songPath = dir / "ballad.mid";
  fs::path otherPath = dir / "other.mid";

  void SetUp() override {
    writeBytes(songPath, threeTrackSong(90));
    writeBytes(otherPath, threeTrackSong(20));
    start();
  }
  void start() {
    createAndSettle();
    window->show();
    // Shortcuts reach the active window only.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  SongPanel& panel() const { return *window->songPanel; }
  SongSession& session() const { return window->songSession(); }

  void open(const fs::path& path) {
    window->songActions->openSong(qpath(path));
    waitForRead();
  }
  // The read runs on a thread of its own; the song shows once it ends.
  void waitForRead() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->songActions->opening(); }));
    QApplication::processEvents();
    run();
  }
  V column(int c) const {
    V out;
    for (int row = 0; row < panel().pointList->topLevelItemCount(); ++row)
      out.push_back(panel().pointList->topLevelItem(row)->text(c).toStdString());
    return out;
  }
  std::vector<bool> boldRows() const {
    std::vector<bool> out;
    for (int row = 0; row < panel().pointList->topLevelItemCount(); ++row)
      out.push_back(panel().pointList->topLevelItem(row)->font(SongPanel::kPositionColumn).bold());
    return out;
  }
  void choose(int row) {
    QTreeWidgetItem* item = panel().pointList->topLevelItem(row);
    ASSERT_NE(item, nullptr) << row;
    QTest::mouseClick(panel().pointList->viewport(), Qt::LeftButton, {},
                      panel().pointList->visualItemRect(item).center());
    run();
  }
  void press(const char* keys) {
    // A dialog closed before may have left no window active.
    QApplication::setActiveWindow(window.get());
    QTest::keySequence(window.get(), QKeySequence(QString::fromLatin1(keys)));
    run();
  }
  int currentRow() const { return panel().pointList->currentIndex().row(); }
  // "+OD1 Drive" as the file at `path` holds it at each point.
  std::vector<int> drivesIn(const fs::path& path) const {
    const SongLoad load = loadSong(path.string());
    EXPECT_TRUE(load.ok()) << load.error;
    std::vector<int> out;
    if (load.ok())
      for (int i = 0; i < load.document->pointCount(); ++i) out.push_back(load.document->soundAt(i).value(od::Od1Drive));
    return out;
  }
  void expectClearOfOtherControls(const QWidget& w) const {
    for (const QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (other != &w && other->isVisible()) {
        EXPECT_FALSE(w.geometry().intersects(other->geometry()))
            << w.objectName().toStdString() << " over " << other->objectName().toStdString();
      }
    EXPECT_GE(window->width(), w.geometry().right() + 1) << w.objectName().toStdString();
  }
};

TEST_F(SongWindow, OpensBesideTheControlsAndTheLibraryAndGivesTheRoomBack) {
  const int width = window->width();
  expectClearOfOtherControls(*window->songActions->menuButton);
  EXPECT_TRUE(panel().isHidden());
  open(songPath);
  ASSERT_TRUE(panel().isVisible());
  EXPECT_EQ(column(SongPanel::kPositionColumn), (V{"1:1:000", "3:1:000"}));
  V summaries;
  for (const SongPointView& point : session().points()) summaries.push_back(point.summary);
  EXPECT_EQ(column(SongPanel::kSummaryColumn), summaries);
  EXPECT_EQ(currentRow(), 0);
  EXPECT_EQ(panel().titleLabel->text(), QStringLiteral("ballad.mid"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ballad.mid[*] - OD1/OD2"));
  EXPECT_FALSE(window->isWindowModified());
  expectClearOfOtherControls(panel());

  window->libraryPanel->toggleAction->setChecked(true);
  expectClearOfOtherControls(panel());
  expectClearOfOtherControls(*window->libraryPanel);
  window->resize(window->width(), 500);
  EXPECT_EQ(panel().geometry().bottom(), 500 - 1 - 8) << "as high as the window";
  window->libraryPanel->toggleAction->setChecked(false);
  expectClearOfOtherControls(panel());
  EXPECT_GT(window->width(), width);

  window->songActions->closeAction->trigger();
  EXPECT_TRUE(panel().isHidden());
  EXPECT_EQ(window->width(), width);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("OD1/OD2"));
  open(songPath);
  window->close();
  run();
  EXPECT_EQ(window->settings().editor.window.width, width) << "the panel's room is not saved";
}

TEST_F(SongWindow, AChosenPointsSoundIsShownAndSentAndAnEditChangesThatPointOnly) {
  open(songPath);
  const int driveDefault = editor.sound().value(od::Od1Drive);
  ASSERT_NE(driveDefault, 90);
  svc.clearLog();
  choose(1);
  EXPECT_EQ(currentRow(), 1);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 90);
  EXPECT_EQ(test::wire(svc), V{test::hex(driveMessage(90))}) << "only what differs from the point before";

  window->ui.slider(od::Od1Drive)->setValue(100);
  run();
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(boldRows(), (std::vector<bool>{false, true}));
  EXPECT_EQ(panel().titleLabel->text(), QStringLiteral("ballad.mid (changed)"));
  choose(0);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), driveDefault) << "the first point kept its sound";
  choose(1);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 100) << "the edit stayed on the second point";

  window->ui.slider(od::Od1Drive)->setValue(110);
  window->soundActions->undoAction->trigger();
  run();
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 100);
  EXPECT_EQ(drivesIn(songPath), (std::vector<int>{driveDefault, 90})) << "nothing written before a save";
}

TEST_F(SongWindow, CtrlSSavesTheOpenSongElseTheSound) {
  const struct {
    const char* name;
    bool songOpen;
    bool soundDialog;
  } cases[] = {{"no song", false, true}, {"a song open", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.songOpen) {
      open(songPath);
      choose(1);
      window->ui.slider(od::Od1Drive)->setValue(100);
      run();
    }
    bool dialogShown = false;
    QTimer::singleShot(0, [&dialogShown] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      dialogShown = dialog != nullptr;
      if (dialog) dialog->reject();
    });
    press("Ctrl+S");
    QApplication::processEvents();
    EXPECT_EQ(dialogShown, c.soundDialog);
    if (c.songOpen) {
      EXPECT_EQ(drivesIn(songPath)[1], 100);
      EXPECT_FALSE(window->isWindowModified());
      EXPECT_EQ(boldRows(), (std::vector<bool>{false, false}));
    }
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

enum class Step { OpenAnother, CloseSong, Quit };
struct UnsavedCase {
  const char* name;
  Step step;
  UnsavedAnswer answer;
  bool goesOn;
  int savedDrive;
};

struct UnsavedSong : SongWindow, ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedSong, IsAskedAboutBeforeAnythingDropsIt) {
  const UnsavedCase& c = GetParam();
  open(songPath);
  open(otherPath);
  open(songPath);
  EXPECT_TRUE(songQuestions.empty()) << "nothing unsaved yet";
  choose(1);
  window->ui.slider(od::Od1Drive)->setValue(100);
  run();
  unsavedAnswer = c.answer;
  switch (c.step) {
    case Step::OpenAnother:
      open(otherPath);
      EXPECT_EQ(session().songName(), c.goesOn ? "other.mid" : "ballad.mid");
      break;
    case Step::CloseSong:
      window->songActions->closeAction->trigger();
      EXPECT_EQ(session().isOpen(), !c.goesOn);
      break;
    case Step::Quit:
      EXPECT_EQ(window->close(), c.goesOn);
      EXPECT_EQ(window->closing(), c.goesOn);
      break;
  }
  EXPECT_EQ(songQuestions, V{"The song \"ballad.mid\" has unsaved changes. Save them first?"});
  EXPECT_EQ(drivesIn(songPath)[1], c.savedDrive);
  if (!c.goesOn) {
    EXPECT_TRUE(window->isWindowModified()) << "the changes stay";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UnsavedSong,
    ::testing::Values(UnsavedCase{"OpenAnotherSave", Step::OpenAnother, UnsavedAnswer::Save, true, 100},
                      UnsavedCase{"OpenAnotherDiscard", Step::OpenAnother, UnsavedAnswer::Discard, true, 90},
                      UnsavedCase{"OpenAnotherCancel", Step::OpenAnother, UnsavedAnswer::Cancel, false, 90},
                      UnsavedCase{"CloseSave", Step::CloseSong, UnsavedAnswer::Save, true, 100},
                      UnsavedCase{"CloseDiscard", Step::CloseSong, UnsavedAnswer::Discard, true, 90},
                      UnsavedCase{"CloseCancel", Step::CloseSong, UnsavedAnswer::Cancel, false, 90},
                      UnsavedCase{"QuitSave", Step::Quit, UnsavedAnswer::Save, true, 100},
                      UnsavedCase{"QuitDiscard", Step::Quit, UnsavedAnswer::Discard, true, 90},
                      UnsavedCase{"QuitCancel", Step::Quit, UnsavedAnswer::Cancel, false, 90}),
    [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

TEST_F(SongWindow, NewPointsGoAtTheChosenBarAndTheLastPointCannotGo) {
  open(songPath);
  const int driveDefault = editor.sound().value(od::Od1Drive);
  EXPECT_EQ(panel().cursorList->count(), 4) << "a bar each up to the song's end";
  EXPECT_EQ(panel().cursorList->itemText(1), QStringLiteral("2:1:000"));
  panel().cursorList->setCurrentIndex(1);
  press("Ctrl+Shift+N");
  EXPECT_EQ(column(SongPanel::kPositionColumn), (V{"1:1:000", "2:1:000", "3:1:000"}));
  EXPECT_EQ(currentRow(), 1);
  EXPECT_TRUE(window->isWindowModified());
  window->ui.slider(od::Od1Drive)->setValue(70);
  run();
  EXPECT_EQ(panel().cursorList->currentIndex(), 1) << "the cursor stays where it was put";

  choose(2);
  panel().deleteButton->click();
  run();
  EXPECT_EQ(column(SongPanel::kPositionColumn), (V{"1:1:000", "2:1:000"}));
  window->songActions->saveAction->trigger();
  EXPECT_EQ(drivesIn(songPath), (std::vector<int>{driveDefault, 70}));

  choose(1);
  QTest::keyClick(panel().pointList, Qt::Key_Delete);
  run();
  EXPECT_EQ(column(SongPanel::kPositionColumn), V{"1:1:000"});
  EXPECT_FALSE(panel().deleteButton->isEnabled()) << "a song shows one point at least";
}

TEST_F(SongWindow, AFileThatCannotBeReadIsRefusedAndTheOpenSongStays) {
  open(songPath);
  choose(1);
  const Bytes good = threeTrackSong(90);
  const fs::path cut = dir / "cut.mid";
  writeBytes(cut, Bytes(good.begin(), good.end() - 7));
  open(cut);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages.front().find("cut.mid"), std::string::npos) << messages.front();
  closeBox();
  EXPECT_EQ(session().songName(), "ballad.mid");
  EXPECT_EQ(currentRow(), 1);
  EXPECT_EQ(column(SongPanel::kPositionColumn), (V{"1:1:000", "3:1:000"}));
}

TEST_F(SongWindow, AMidiFileDroppedOnTheWindowOpensAsTheSong) {
  const fs::path text = dir / "notes.txt";
  test::writeFile(text, "not a song");
  const struct {
    fs::path file;
    bool taken;
  } cases[] = {{text, false}, {songPath, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(qpath(c.file))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken);
    if (!c.taken) continue;
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QApplication::processEvents();
    waitForRead();
    EXPECT_EQ(session().songName(), "ballad.mid");
  }
}

TEST_F(SongWindow, SaveSongAsWritesTheNewFileAndNamesItInTheTitle) {
  open(songPath);
  choose(1);
  window->ui.slider(od::Od1Drive)->setValue(100);
  run();
  const fs::path copy = dir / "ballad edit.mid";
  songPaths = {QString(), qpath(copy)};
  window->songActions->saveAsAction->trigger();
  EXPECT_FALSE(fs::exists(copy)) << "cancelled";
  EXPECT_TRUE(window->isWindowModified());
  window->songActions->saveAsAction->trigger();
  EXPECT_EQ(drivesIn(copy)[1], 100);
  EXPECT_EQ(drivesIn(songPath)[1], 90) << "the first file stays as it was";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ballad edit.mid[*] - OD1/OD2"));
  EXPECT_FALSE(window->isWindowModified());
}

}  // namespace
}  // namespace gsod
