// The library panel over a temp folder: where it sits, what it lists,
// the filter, opening an entry as File > Open does, adding the shown
// sound as Save writes it, renaming and deleting with the user's answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "patch/PatchFile.h"
#include "patch/PatchMessages.h"
#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

constexpr const char* kType = "F0 41 10 42 12 40 03 00 11 03 29 F7";
constexpr const char* kDrive60 = "F0 41 10 42 12 40 03 04 3C 7D F7";
constexpr const char* kOd1Level10 = "F0 41 10 42 12 40 03 13 0A 20 F7";
constexpr const char* kAssignOff = "F0 41 10 42 12 40 41 22 00 5D F7";

struct Library : test::MainWindowFixture {
  void SetUp() override { createAndSettle(); }
  LibraryPanel* panel() const { return window->libraryPanel; }
  void show() {
    window->show();
    panel()->toggleAction->setChecked(true);
  }

  // A file of the library written `minutesAgo`.
  void put(const std::string& name, int minutesAgo, const std::string& bytes = "x") {
    fs::create_directories(libraryFolder);
    const fs::path path = libraryFolder / fs::path(std::u8string(name.begin(), name.end()) + u8".syx");
    test::writeFile(path, bytes);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  }
  V shownNames() const {
    V names;
    for (int row = 0; row < panel()->entryList->count(); ++row)
      if (!panel()->entryList->item(row)->isHidden())
        names.push_back(panel()->entryList->item(row)->text().toStdString());
    return names;
  }
  QListWidgetItem* entry(const char* name) const {
    const auto found = panel()->entryList->findItems(QString::fromUtf8(name), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }
  void activate(const char* name) {
    QListWidgetItem* item = entry(name);
    ASSERT_NE(item, nullptr) << name;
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
  const int width = window->width();
  EXPECT_FALSE(panel()->isVisible());
  show();
  ASSERT_TRUE(panel()->isVisible());
  EXPECT_GE(panel()->x(), 820);
  EXPECT_GE(window->width(), panel()->geometry().right() + 1);
  EXPECT_EQ(panel()->geometry().bottom(), window->height() - 1 - 8) << "as high as the window";
  for (const QWidget* w : {static_cast<QWidget*>(panel()), static_cast<QWidget*>(panel()->toggleButton)})
    for (const QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other != w && other->isVisible()) {
        EXPECT_FALSE(w->geometry().intersects(other->geometry()))
            << w->objectName().toStdString() << " over " << other->objectName().toStdString();
      }
    }
  window->resize(window->width(), 500);
  EXPECT_EQ(panel()->geometry().bottom(), 500 - 1 - 8);
  EXPECT_EQ(panel()->entryList->geometry().bottom(), panel()->height() - 1);

  panel()->toggleButton->click();
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_FALSE(panel()->toggleAction->isChecked());
  EXPECT_EQ(window->width(), width);
  show();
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
  for (const auto& c : cases) {
    panel()->filterEdit->setText(QString::fromUtf8(c.filter));
    EXPECT_EQ(shownNames(), c.shown) << c.filter;
  }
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
  put("Broken", 2, "\xF0\x41\x10");
  show();

  activate("Crunch");
  EXPECT_EQ(editor.sound(), sound);
  EXPECT_EQ(window->ui.slider(od::Od1Drive)->value(), 60);
  EXPECT_EQ(test::wire(svc), (V{kType, kDrive60, kOd1Level10, kAssignOff}))
      << "the type, what differs from its defaults, part 1's assign";
  EXPECT_EQ(editor.history().undoCount(), 1u);
  editor.undo();
  EXPECT_EQ(editor.sound(), EffectSound::initial());

  settle();
  activate("Broken");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], openPatchFile(panel()->library().pathOf("Broken")).error().message());
  EXPECT_EQ(editor.sound(), EffectSound::initial());
  EXPECT_TRUE(test::wire(svc).empty());
}

TEST_F(Library, AddWritesTheShownSoundAsSaveDoes) {
  show();
  window->connectionRow->deviceIdEdit->setValue(18);
  window->ui.slider(od::Od1Drive)->setValue(60);
  window->ui.assignButton->click();
  typedNames = {"  Crunch  "};
  panel()->addButton->click();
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
  typedNames = {"a/b", "a-b"};
  panel()->addButton->click();
  EXPECT_EQ(shownNames(), (V{"a-b", "Crunch"})) << "the corrected name";
}

TEST_F(Library, RenameAndDeleteTheChosenEntry) {
  put("Crunch", 10, "crunch");
  put("Lead", 5, "lead");
  show();
  EXPECT_FALSE(panel()->renameButton->isEnabled());
  EXPECT_FALSE(panel()->deleteButton->isEnabled());
  panel()->entryList->setCurrentItem(entry("Crunch"));

  typedNames = {"Warm Crunch"};
  panel()->renameButton->click();
  EXPECT_EQ(namePrompts, (V{"Rename sound: Crunch"}));
  EXPECT_EQ(shownNames(), (V{"Lead", "Warm Crunch"}));
  EXPECT_EQ(fileOf("Warm Crunch"), "crunch");
  EXPECT_EQ(panel()->entryList->currentItem(), entry("Warm Crunch"));

  typedNames = {"Lead", std::nullopt};
  panel()->renameButton->click();
  run();
  EXPECT_EQ(nameProblems, (V{"The library has a sound named \"Lead\" already."}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(fileOf("Lead"), "lead");
  EXPECT_EQ(fileOf("Warm Crunch"), "crunch");

  answerYes = false;
  panel()->deleteButton->click();
  answerYes = true;
  panel()->deleteButton->click();
  const std::string question = "Delete \"Warm Crunch\" from the library?";
  EXPECT_EQ(questions, (V{question, question})) << "asked each time, kept at no";
  EXPECT_EQ(shownNames(), (V{"Lead"}));
  EXPECT_FALSE(fs::exists(panel()->library().pathOf("Warm Crunch")));
  EXPECT_FALSE(panel()->deleteButton->isEnabled());
}

// Typing into the filter is text; a key that started a note before the
// focus moved there still ends it.
TEST_F(Library, TheFilterTakesLettersAsTextNotNotes) {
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
  QTest::keyRelease(panel()->filterEdit, Qt::Key_A);
  run();
  const V sent = test::wire(svc);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2].substr(0, 2), "90");
  EXPECT_EQ(sent.back().substr(0, 2), "80") << "the note ends";
}

}  // namespace
}  // namespace gsod
