// The library panel over a temp folder: where it sits, what it lists,
// the filter, opening an entry as File > Open does, adding the shown
// sound as Save writes it, renaming and deleting with the user's answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "app/LibraryItemDelegate.h"
#include "app/NameDialog.h"
#include "patch/PatchFile.h"
#include "patch/PatchMessages.h"
#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

// Messages as hex text. The byte before F7 is a checksum that brings address and value to a
// multiple of 128: 40+03+04+3C is 83 in hex, and 7D makes it 100. A changed value needs a new
// checksum.
constexpr const char* kDrive60 = "F0 41 10 42 12 40 03 04 3C 7D F7";
constexpr const char* kOd1Level10 = "F0 41 10 42 12 40 03 13 0A 20 F7";
constexpr const char* kAssignOff = "F0 41 10 42 12 40 41 22 00 5D F7";
// A file that sets one setting and no type.
const std::string kDrive60Bytes{'\xF0', '\x41', '\x10', '\x42', '\x12', '\x40', '\x03', '\x04', '\x3C', '\x7D', '\xF7'};

// SetUp() has made the window before a test puts its files, so the panel has to read the folder
// later than that. The tests here call put() before show() and do not rely on the panel noticing a
// file that put() adds afterwards.
struct Library : test::MainWindowFixture {
  void SetUp() override { createAndSettle(); }
  LibraryPanel* panel() const { return window->libraryPanel; }
  // A child widget counts as visible only while its window is, so the window is shown as well as
  // the action checked.
  void show() {
    window->show();
    panel()->toggleAction->setChecked(true);
  }

  // A file of the library written `minutesAgo`.
  void put(const std::string& name, int minutesAgo, const std::string& bytes = "x") {
    fs::create_directories(libraryFolder);
    // Going through char8_t makes the path read the name as UTF-8. From a plain std::string it
    // would be taken in the system's narrow encoding, which on Windows need not be UTF-8 and would
    // spoil the Japanese names.
    const fs::path path = libraryFolder / fs::path(std::u8string(name.begin(), name.end()) + u8".syx");
    test::writeFile(path, bytes);
    // Set after the write, which would itself set the time to now. Ages whole minutes apart keep
    // the order independent of how fast the files were made.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  }
  // The filter hides rows and leaves them in the list, so count() alone would include entries the
  // user does not see.
  V shownNames() const {
    V names;
    for (int row = 0; row < panel()->entryList->count(); ++row)
      if (!panel()->entryList->item(row)->isHidden())
        names.push_back(panel()->entryList->item(row)->text().toStdString());
    return names;
  }
  // Finds hidden entries too, and gives null when no entry has exactly this name.
  QListWidgetItem* entry(const char* name) const {
    const auto found = panel()->entryList->findItems(QString::fromUtf8(name), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }
  // The ASSERT leaves only this helper: after a missing entry the calling test still goes on to
  // its own checks.
  void activate(const char* name) {
    QListWidgetItem* item = entry(name);
    ASSERT_NE(item, nullptr) << name;
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the list itself.
    const QRect place = panel()->entryList->visualItemRect(item);
    // The view takes a double click only after the press that began it.
    QTest::mouseClick(panel()->entryList->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(panel()->entryList->viewport(), Qt::LeftButton, {}, place.center());
    run();
  }
  std::string fileOf(const char* name) const { return test::readFile(panel()->library().pathOf(name)); }
  static std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(Library, OpensRightOfEveryControlAndGivesTheRoomBack) {
  window->show();
  // Taken before the panel is first shown; both the width after closing it and the saved width are
  // held against this.
  const int width = window->width();
  EXPECT_FALSE(panel()->isVisible());
  show();
  ASSERT_TRUE(panel()->isVisible());
  EXPECT_GE(panel()->x(), 820);
  EXPECT_GE(window->width(), panel()->geometry().right() + 1);
  EXPECT_EQ(panel()->geometry().bottom(), window->height() - 1 - 8) << "as high as the window";
  // Direct children of the window share its coordinates, so their geometries can be compared as
  // they are. Hidden ones are left out, as they keep a geometry without taking any room.
  for (const QWidget* w : {static_cast<QWidget*>(panel()), static_cast<QWidget*>(panel()->toggleButton)})
    for (const QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other != w && other->isVisible()) {
        EXPECT_FALSE(w->geometry().intersects(other->geometry()))
            << w->objectName().toStdString() << " over " << other->objectName().toStdString();
      }
    }
  window->resize(window->width(), 500);
  // QRect's bottom() is the last row inside, top + height - 1. In a window 500 high the panel ends
  // at row 491, which leaves rows 492 to 499 free below it.
  EXPECT_EQ(panel()->geometry().bottom(), 500 - 1 - 8);
  EXPECT_EQ(panel()->entryList->geometry().bottom(), panel()->height() - 1);

  panel()->toggleButton->click();
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_FALSE(panel()->toggleAction->isChecked());
  EXPECT_EQ(window->width(), width);
  show();
  // The window is closed with the panel open, since only then could the panel's room get into the
  // saved width.
  window->close();
  run();
  EXPECT_EQ(window->settings().editor.window.width, width) << "the panel's room is not saved";
}

TEST_F(Library, ListsNewestFirstAndFiltersByAnyPartOfTheName) {
  put("Old Crunch", 30);
  put("Warm Drive", 5);
  put("歪みギター", 10);
  put("drive bass", 20);
  show();
  // By age in minutes this is 5, 10, 20, 30. Neither the order of the put() calls nor the alphabet
  // gives the same list, so only sorting by time passes.
  EXPECT_EQ(shownNames(), (V{"Warm Drive", "歪みギター", "drive bass", "Old Crunch"}));
  const struct {
    const char* filter;
    V shown;
  } cases[] = {
      {"DRIVE", {"Warm Drive", "drive bass"}},
      {"crunch", {"Old Crunch"}},
      {"歪み", {"歪みギター"}},
      {"nothing", {}},
      {"", {"Warm Drive", "歪みギター", "drive bass", "Old Crunch"}},
  };
  // The cases run in turn on one panel, so they also check that rows come back: "crunch" must show
  // "Old Crunch", which "DRIVE" had hidden.
  for (const auto& c : cases) {
    panel()->filterEdit->setText(QString::fromUtf8(c.filter));
    EXPECT_EQ(shownNames(), c.shown) << c.filter;
  }
  // If the choice outlived the filter, Delete would act on an entry the user cannot see.
  panel()->entryList->setCurrentItem(entry("Old Crunch"));
  EXPECT_TRUE(panel()->deleteButton->isEnabled());
  panel()->filterEdit->setText(QStringLiteral("warm"));
  EXPECT_FALSE(panel()->deleteButton->isEnabled()) << "a hidden entry is no choice";
}

TEST_F(Library, AnEntryOpensAsFileOpenDoes) {
  EffectSound sound = EffectSound::initial();
  sound.setValue(od::Od1Drive, 60);
  sound.setValue(od::Od1Level, 10);
  put("Crunch", 1, text(syxBytes(sound)));
  // A message cut off before its F7, which cannot be read as a sound.
  put("Broken", 2, "\xF0\x41\x10");
  show();

  activate("Crunch");
  EXPECT_EQ(editor.sound(), sound);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 60);
  EXPECT_EQ(test::wire(svc), (V{kDrive60, kOd1Level10}))
      << "only what differs from the sound shown: no type, no assign";
  // Two settings changed, yet opening is one step of the history, so a single undo brings the
  // initial sound back.
  EXPECT_EQ(editor.history().undoCount(), 1u);
  editor.undo();
  EXPECT_EQ(editor.sound(), EffectSound::initial());

  // The undo must be over and done with first, or its messages could be taken for ones the broken
  // file sent.
  settle();
  activate("Broken");
  ASSERT_EQ(messages.size(), 1u);
  // The expected text comes from opening the same path directly, so the test holds the panel to
  // the same reason without fixing its wording.
  EXPECT_EQ(messages[0], openPatchFile(panel()->library().pathOf("Broken")).error().message());
  EXPECT_EQ(editor.sound(), EffectSound::initial());
  EXPECT_TRUE(test::wire(svc).empty());
}

TEST_F(Library, AddWritesTheShownSoundAsSaveDoes) {
  show();
  // The device ID set in the window goes into the file, so the expected bytes below are made with
  // 18 as well.
  window->connectionRow->deviceIdEdit->setValue(18);
  window->ui.slider(od::Od1Drive)->setValue(60);
  window->ui.assignButton->click();
  // The answers to the name box, one used up for each time it asks; std::nullopt stands for
  // Cancel.
  typedNames = {"  Crunch  "};
  panel()->addButton->click();
  // Kept as a copy, because the drive moves to 70 next and a "no" must leave the file with the 60
  // it was saved with.
  const auto firstBytes = syxBytes(editor.sound(), GsDeviceId(18));
  EXPECT_EQ(fileOf("Crunch"), text(firstBytes)) << "named without the blanks around it";
  EXPECT_EQ(namePrompts, (V{"Add to library: OD1-OD2"})) << "the shown type's name, as a file can hold it";
  EXPECT_EQ(shownNames(), (V{"Crunch"}));
  EXPECT_EQ(panel()->entryList->currentItem(), entry("Crunch"));
  EXPECT_TRUE(questions.empty());

  window->ui.slider(od::Od1Drive)->setValue(70);
  answerYes = false;
  typedNames = {"Crunch"};
  panel()->addButton->click();
  EXPECT_EQ(questions, (V{"The library has a sound named \"Crunch\" already. Replace it?"}));
  EXPECT_EQ(fileOf("Crunch"), text(firstBytes)) << "kept when the answer is no";
  answerYes = true;
  typedNames = {"Crunch"};
  panel()->addButton->click();
  EXPECT_EQ(fileOf("Crunch"), text(syxBytes(editor.sound(), GsDeviceId(18))));

  // A refused name stays in the box with the reason; the box is left by
  // a name it takes or by Cancel.
  const struct {
    std::optional<std::string> typed;
    const char* says;  // nullptr: cancelled
  } refused[] = {
      {"a/b", "A name cannot hold"}, {"   ", "A sound needs a name."}, {std::nullopt, nullptr}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed.value_or("cancelled"));
    nameProblems.clear();
    // After a refusal the box asks again, and is cancelled then.
    typedNames = {r.typed, std::nullopt};
    // Cancelling at once takes one answer, a refusal two: "a/b" is refused and the second asking
    // is cancelled, while the cancelled case would leave one std::nullopt over and fail the check
    // that the answers are used up.
    if (!r.says) typedNames.pop_back();
    panel()->addButton->click();
    run();
    EXPECT_TRUE(typedNames.empty());
    if (r.says) {
      ASSERT_EQ(nameProblems.size(), 1u);
      EXPECT_NE(nameProblems[0].find(r.says), std::string::npos) << nameProblems[0];
    } else {
      EXPECT_TRUE(nameProblems.empty());
    }
    EXPECT_TRUE(messages.empty()) << "the reason is in the box, not a message";
    EXPECT_EQ(shownNames(), (V{"Crunch"}));
  }
  // Newest first: Crunch made older than the one second some file systems
  // (Wine's here) tell apart.
  fs::last_write_time(libraryFolder / "Crunch.syx", fs::file_time_type::clock::now() - std::chrono::minutes(1));
  typedNames = {"a/b", "a-b"};
  panel()->addButton->click();
  EXPECT_EQ(shownNames(), (V{"a-b", "Crunch"})) << "the corrected name";
}

TEST_F(Library, RenameAndDeleteTheChosenEntry) {
  // Renaming and deleting need no readable sound; the differing contents show which file ended up
  // under which name.
  put("Crunch", 10, "crunch");
  put("Lead", 5, "lead");
  show();
  EXPECT_FALSE(panel()->renameButton->isEnabled());
  EXPECT_FALSE(panel()->deleteButton->isEnabled());
  panel()->entryList->setCurrentItem(entry("Crunch"));

  typedNames = {"Warm Crunch"};
  panel()->renameButton->click();
  EXPECT_EQ(namePrompts, (V{"Rename sound: Crunch"}));
  // "Lead" stays first: the rename keeps the file's time, so the entry is still the 10 minutes old
  // one and does not move up as new.
  EXPECT_EQ(shownNames(), (V{"Lead", "Warm Crunch"}));
  EXPECT_EQ(fileOf("Warm Crunch"), "crunch");
  EXPECT_EQ(panel()->entryList->currentItem(), entry("Warm Crunch"));

  // Unlike Add, a rename onto a taken name offers no replacing. It is refused in the box, and both
  // files must keep their contents.
  typedNames = {"Lead", std::nullopt};
  panel()->renameButton->click();
  run();
  EXPECT_EQ(nameProblems, (V{"The library has a sound named \"Lead\" already."}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(fileOf("Lead"), "lead");
  EXPECT_EQ(fileOf("Warm Crunch"), "crunch");

  // The entry has to stay chosen after the "no", or the second click would have nothing to ask
  // about.
  answerYes = false;
  panel()->deleteButton->click();
  answerYes = true;
  panel()->deleteButton->click();
  const std::string question = "Delete \"Warm Crunch\" from the library?";
  EXPECT_EQ(questions, (V{question, question})) << "asked each time, kept at no";
  EXPECT_EQ(shownNames(), (V{"Lead"}));
  EXPECT_FALSE(fs::exists(panel()->library().pathOf("Warm Crunch")));
  // "Lead" is still listed but does not become the choice, so another click on Delete cannot take
  // it too.
  EXPECT_FALSE(panel()->deleteButton->isEnabled());
}

// Typing into the filter is text; a key that started a note before the
// focus moved there still ends it.
TEST_F(Library, TheFilterTakesLettersAsTextNotNotes) {
  // Only the window is shown, not the panel, because Ctrl+L has to open it here.
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->ui.slider(od::Od1Drive), Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(panel()->isVisible()) << "Ctrl+L";
  panel()->filterEdit->setFocus();
  QTest::keyClicks(panel()->filterEdit, QStringLiteral("asdf"));
  run();
  EXPECT_EQ(panel()->filterEdit->text().toStdString(), "asdf");
  EXPECT_TRUE(test::wire(svc).empty());

  QScrollBar* drive = window->ui.slider(od::Od1Drive);
  drive->setFocus();
  QTest::keyPress(drive, Qt::Key_A);
  panel()->filterEdit->setFocus();
  // The release arrives at the filter and not at the slider that got the press. If it were treated
  // as mere text input, the note would sound on.
  QTest::keyRelease(panel()->filterEdit, Qt::Key_A);
  run();
  const V sent = test::wire(svc);
  // An ASSERT, because size() - 2 is unsigned and would wrap round to a huge index with fewer than
  // two messages.
  ASSERT_GE(sent.size(), 2u);
  // Only the status bytes are compared, 90 for note on and 80 for note off on the first channel;
  // which note it is stays open.
  EXPECT_EQ(sent[sent.size() - 2].substr(0, 2), "90");
  EXPECT_EQ(sent.back().substr(0, 2), "80") << "the note ends";
}

// Each sound's type beside its name, found by the filter too; a file
// that sets no type shows none.
TEST_F(Library, EachSoundShowsItsType) {
  const EffectCatalog& catalog = editor.catalog();
  const EffectSound hexa = EffectSound::initial(*catalog.find(0x0140), catalog);
  put("Shimmer", 1, text(syxBytes(hexa)));
  put("Crunch", 2, text(syxBytes(EffectSound::initial())));
  put("Drive only", 3, kDrive60Bytes);
  show();
  // Reads the role the delegate's type is stored under. entry() is not checked for null here, so
  // the name must be in the list.
  const auto typeOf = [&](const char* name) {
    return entry(name)->data(LibraryItemDelegate::kTypeRole).toString().toStdString();
  };
  EXPECT_EQ(typeOf("Shimmer"), "Hexa Chorus");
  EXPECT_EQ(typeOf("Crunch"), "OD1/OD2");
  EXPECT_EQ(typeOf("Drive only"), "");
  EXPECT_EQ(entry("Shimmer")->toolTip(), QStringLiteral("Shimmer (Hexa Chorus)"));
  // No file name holds "chorus", so "Shimmer" can only be found through its type, Hexa Chorus.
  panel()->filterEdit->setText(QStringLiteral("chorus"));
  EXPECT_EQ(shownNames(), (V{"Shimmer"}));

  // Drawn: the type's words are in the row right of the name.
  panel()->filterEdit->clear();
  panel()->resize(240, 300);
  const QRect row = panel()->entryList->visualItemRect(entry("Shimmer"));
  const QImage shot = panel()->entryList->viewport()->grab(row).toImage();
  // A pixel near the top right corner stands for the background, which holds as long as the row
  // draws nothing there.
  const QColor background = shot.pixelColor(shot.width() - 2, 1);
  int inkRight = 0;
  // Looks for the rightmost column with ink in the right half, past the short name. In a row 240
  // wide it scans columns 120 to 239 and needs ink beyond 180; with nothing drawn inkRight stays 0
  // and the check fails.
  for (int x = shot.width() / 2; x < shot.width(); ++x)
    for (int y = 0; y < shot.height(); ++y)
      if (shot.pixelColor(x, y) != background) inkRight = x;
  EXPECT_GT(inkRight, shot.width() * 3 / 4) << "the type ends at the row's right";
}

// "Add..." proposes the shown type's name, counted on past those taken.
TEST_F(Library, AddProposesTheShownTypesName) {
  // The contents are no sound, but the name alone is enough to count as taken and push the
  // proposal on to 2.
  put("Hexa Chorus", 1);
  show();
  editor.setEffectType(0x0140);
  // Cancelled, so nothing is written: only the proposed name is of interest.
  typedNames = {std::nullopt};
  panel()->addButton->click();
  EXPECT_EQ(namePrompts, (V{"Add to library: Hexa Chorus 2"}));
}

// The questions before something is lost default to No: Return keeps it.
TEST(LibraryQuestions, DefaultToNo) {
  bool asked = false;
  // askYesNoBox() does not return until it is answered, so the answer is queued beforehand and
  // runs in the box's own event loop. `asked` proves that it did run.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    asked = true;
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_FALSE(askYesNoBox(nullptr, QStringLiteral("Delete \"Crunch\" from the library?")));
  EXPECT_TRUE(asked);
}

// The name box keeps a refused name, says why under it, and closes on a
// name it takes; its title shows whole.
TEST(LibraryNameDialog, ARefusedNameStaysWithTheReason) {
  // The check gives back the reason for a refusal, or an empty string for a name the box may take.
  NameDialog dialog(nullptr, QStringLiteral("Add to library"), QStringLiteral("Name:"), QStringLiteral("OD1-OD2"),
                    [](const QString& text) {
                      return text.contains(QLatin1Char('/')) ? QStringLiteral("No slashes.") : QString();
                    });
  dialog.show();
  EXPECT_EQ(dialog.edit->text(), QStringLiteral("OD1-OD2"));
  EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 100);
  dialog.edit->setText(QStringLiteral("a/b"));
  dialog.buttons->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dialog.isVisible());
  // 0 is also what a cancelled dialog gives, so it is the visibility checked above that shows the
  // box is still open.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(dialog.edit->text(), QStringLiteral("a/b"));
  EXPECT_TRUE(dialog.reason->isVisible());
  EXPECT_EQ(dialog.reason->text(), QStringLiteral("No slashes."));
  // A key press, not setText(), since it is the user's typing that has to clear the reason.
  QTest::keyClick(dialog.edit, Qt::Key_Backspace);
  EXPECT_FALSE(dialog.reason->isVisible()) << "typing again clears the reason";
  dialog.edit->setText(QStringLiteral("a-b"));
  dialog.buttons->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace gsod
