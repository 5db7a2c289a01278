// The input row: the sources listed with "none" first, a pick kept in the
// settings and opened, the read-back button turning into a cancel while
// it reads, and a read's end on the status line.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "midi/backends/recording/RecordingInService.h"
#include "support/MainWindowFixture.h"
#include "support/ReaderRig.h"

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

// A read the module answers in full says on the status line how many
// settings it took and how long, until the connection's status is back.
TEST_F(InputRowTest, ADoneReadSaysSoOnTheStatusLine) {
  createAndSettle();
  pick(2);
  editor.setPacing(PacingProfile::module());
  clock.nowUs = std::max(clock.nowUs, queue.readyAt());
  window->inputRow->readButton->click();
  std::size_t answered = 0;
  while (editor.input().readingBack()) {
    const auto next = queue.pump();
    const auto& calls = svc.calls();
    for (; answered < calls.size(); ++answered)
      if (calls[answered].op == RecordingOutService::Op::Long && calls[answered].bytes[4] == 0x11)
        for (const auto& reply : test::repliesTo(test::odModule(), calls[answered].bytes)) in.inject(reply);
    editor.input().receive();
    if (!editor.input().readingBack()) break;
    ASSERT_TRUE(next) << "the read stalled";
    clock.nowUs = std::max(clock.nowUs, *next);
  }
  EXPECT_EQ(window->connectionStatus->text(), QStringLiteral("Read 38 settings in 0.7 s"));
}

}  // namespace
}  // namespace gsod
