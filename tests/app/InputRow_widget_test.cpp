// The input row: the sources listed with "none" first, a pick kept in the
// settings and opened, and the read-back button turning into a cancel
// while it reads.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "midi/backends/recording/RecordingInService.h"
#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

struct InputRowTest : test::MainWindowFixture {
  RecordingInService in{RecordingInOptions{.ports = {"Keys:out", "Module:out"}}};

  InputRowTest() { editor.input().setService(&in); }
  ~InputRowTest() override {
    window.reset();
    editor.input().setService(nullptr);
  }
  QStringList listed() const {
    QStringList out;
    for (int i = 0; i < window->inputRow->inputList->count(); ++i)
      out << window->inputRow->inputList->itemText(i);
    return out;
  }
  void pick(int listPosition) {
    window->inputRow->inputList->setCurrentIndex(listPosition);
    emit window->inputRow->inputList->activated(listPosition);
    run();
  }
};

TEST_F(InputRowTest, SourcesAreListedAfterNoneAndAPickIsOpenedAndKept) {
  createAndSettle();
  EXPECT_EQ(listed(), (QStringList{"none", "Keys:out", "Module:out"}));
  EXPECT_EQ(window->inputRow->inputList->currentIndex(), 0);
  EXPECT_FALSE(in.isOpen());

  pick(2);
  ASSERT_TRUE(in.openPort());
  EXPECT_EQ(in.openPort()->value, 1);
  EXPECT_EQ(window->settings().input.inputName, "Module:out");

  pick(0);
  EXPECT_FALSE(in.isOpen());
  EXPECT_EQ(window->settings().input.inputName, "");
}

TEST_F(InputRowTest, ReadButtonCancelsWhileItReads) {
  createAndSettle();
  pick(2);
  InputRow& row = *window->inputRow;
  EXPECT_FALSE(row.readProgress->isVisibleTo(window.get()));
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(editor.input().readingBack());
  EXPECT_EQ(row.readButton->text(), "Cancel reading");
  EXPECT_TRUE(row.readProgress->isVisibleTo(window.get()));

  row.readButton->click();
  EXPECT_FALSE(editor.input().readingBack());
  EXPECT_EQ(row.readButton->text(), "Read from module");
  EXPECT_FALSE(row.readProgress->isVisibleTo(window.get()));
  run();
  EXPECT_TRUE(messages.empty()) << "a cancel is no failure";
}

}  // namespace
}  // namespace gsod
