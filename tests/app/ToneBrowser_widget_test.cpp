// Tones by number and by name: numbers typed into the program and bank
// boxes, and the tone browser's filter and pick.
#include <gtest/gtest.h>

#include <QTest>

#include "app/ToneBrowser.h"
#include "support/HexBytes.h"
#include "support/MainWindowFixture.h"

namespace gsod {
namespace {

using Tones = test::MainWindowFixture;
using V = std::vector<std::string>;

V selection(int program, int bank) {
  char programChange[8], bankSelect[12];
  std::snprintf(programChange, sizeof programChange, "C0 %02X", program - 1);
  std::snprintf(bankSelect, sizeof bankSelect, "B0 00 %02X", bank);
  return {"B0 0A 40", "B0 20 04", bankSelect, programChange};
}

void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST_F(Tones, TypedNumbersApplyOnReturnOrLeavingTheBox) {
  createAndSettle();
  QLineEdit* program = window->ui.programEdit;
  QLineEdit* bank = window->ui.bankEdit;
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  typeInto(program, QStringLiteral("31"));
  run();
  EXPECT_TRUE(test::wire(svc).empty()) << "nothing while typing: no tone, no note";
  QTest::keyClick(program, Qt::Key_Return);
  run();
  EXPECT_EQ(test::wire(svc), selection(31, 0));
  EXPECT_EQ(window->ui.toneNameEdit->text(), QStringLiteral("Distortion Gt."));

  // Out of range: refused without a box, the status line saying why and
  // the number staying for correction; an emptied box shows the number.
  const struct {
    const char* typed;
    const char* stays;
    const char* says;
  } wrong[] = {{"200", "200", "Program 200 is out of range 1..128"},
               {"0", "0", "Program 0 is out of range 1..128"},
               {"", "31", ""}};
  for (const auto& w : wrong) {
    svc.clearLog();
    window->connectionStatus->clear();
    typeInto(program, QString::fromLatin1(w.typed));
    if (!*w.typed) QTest::keyClick(program, Qt::Key_Delete);  // the selection goes
    QTest::keyClick(program, Qt::Key_Return);
    run();
    EXPECT_TRUE(test::wire(svc).empty()) << w.typed;
    EXPECT_EQ(program->text().toStdString(), w.stays) << w.typed;
    EXPECT_EQ(window->connectionStatus->text().toStdString(), w.says) << w.typed;
  }
  EXPECT_TRUE(messages.empty());
  typeInto(program, QStringLiteral("200"));
  QTest::keyClick(program, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QTest::keyClick(program, Qt::Key_Backspace);
  QTest::keyClicks(program, QStringLiteral("32"));
  QTest::keyClick(program, Qt::Key_Return);
  run();
  EXPECT_EQ(test::wire(svc), selection(32, 0)) << "the corrected number";

  svc.clearLog();
  typeInto(bank, QStringLiteral("1"));
  window->ui.toneMapList->setFocus();  // leaving the box applies it
  run();
  EXPECT_EQ(test::wire(svc), selection(32, 1));
  EXPECT_EQ(editor.tone().bank, 1);
}

TEST(ToneBrowserFilter, ShowsNamesHoldingTheTextOrProgramsStartingWithIt) {
  ToneBrowser browser(4, nullptr);
  const auto shown = [&] {
    std::vector<QString> names;
    for (int i = 0; i < browser.list->count(); ++i)
      if (!browser.list->item(i)->isHidden()) names.push_back(browser.list->item(i)->text());
    return names;
  };
  const int all = browser.list->count();
  EXPECT_GT(all, 1000) << "the SC-8850 map's names";
  const struct {
    const char* filter;
    const char* mustShow;  // "" for nothing shown
  } cases[] = {
      {"dist", "Distortion Gt.  31-0"}, {"DIST", "Distortion Gt.  31-0"},
      {"31", "Distortion Gt.  31-0"},   {"zzz", ""},
  };
  for (const auto& c : cases) {
    browser.filterEdit->setText(QString::fromLatin1(c.filter));
    const std::vector<QString> names = shown();
    if (*c.mustShow == 0) {
      EXPECT_TRUE(names.empty()) << c.filter;
      EXPECT_EQ(browser.list->currentItem(), nullptr) << c.filter;
      continue;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(c.mustShow)), names.end()) << c.filter;
    EXPECT_LT(static_cast<int>(names.size()), all) << c.filter;
    for (const QString& name : names) {
      const QString toneName = name.section(QStringLiteral("  "), 0, 0);
      const QString program = name.section(QStringLiteral("  "), 1).section(QLatin1Char('-'), 0, 0);
      EXPECT_TRUE(toneName.contains(QString::fromLatin1(c.filter), Qt::CaseInsensitive) ||
                  program.startsWith(QString::fromLatin1(c.filter)))
          << c.filter << " showed " << name.toStdString();
    }
  }
  browser.filterEdit->clear();
  EXPECT_EQ(static_cast<int>(shown().size()), all);
}

TEST_F(Tones, BrowserPickSendsOneSelection) {
  createAndSettle();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  auto* browser = window->findChild<ToneBrowser*>();
  ASSERT_NE(browser, nullptr) << "Ctrl+T opens the browser";
  QTest::keyClicks(browser->filterEdit, QStringLiteral("distortion g"));
  QTest::keyClick(browser->filterEdit, Qt::Key_Return);
  run();
  EXPECT_EQ(test::wire(svc), selection(31, 0)) << "one selection, no note";
  EXPECT_FALSE(browser->isVisible());
  EXPECT_EQ(window->ui.programEdit->text(), QStringLiteral("31"));
}

}  // namespace
}  // namespace gsod
