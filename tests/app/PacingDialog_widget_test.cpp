// The custom waits: the pacing list's custom item opens them in a dialog;
// OK applies and keeps them, Cancel leaves the choice and the waits there
// were.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/PacingDialog.h"
#include "settings/PacingSettings.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Pacing = test::MainWindowFixture;
using test::readFile;
using test::writeFile;

constexpr int kCustomItem = 2;

// A closed dialog may still wait for its deletion: the open one.
PacingDialog* openDialog(MainWindow& window) {
  for (PacingDialog* dialog : window.findChildren<PacingDialog*>())
    if (dialog->isVisible()) return dialog;
  return nullptr;
}

// Picks the custom item as the user does; the dialog it opened, if any.
PacingDialog* chooseCustom(MainWindow& window) {
  QComboBox* list = window.connectionRow->pacingList;
  list->setCurrentIndex(kCustomItem);
  emit list->activated(kCustomItem);
  return openDialog(window);
}

void typeWait(PacingDialog& dialog, int PacingProfile::*wait, const QString& text) {
  QSpinBox* edit = dialog.waitEdit(wait);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

PacingSettings savedPacing(const std::filesystem::path& file) {
  PacingSettings saved;
  saved.load(IniFile::parse(readFile(file)));
  return saved;
}

TEST_F(Pacing, OkAppliesTheWaitsAndKeepsThem) {
  createAndSettle();
  PacingDialog* dialog = chooseCustom(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->waits(), PacingProfile::module()) << "no custom waits yet: the module's to start from";
  EXPECT_EQ(editor.pacing(), PacingProfile::classic()) << "nothing applies before OK";

  PacingProfile chosen = PacingProfile::module();
  chosen.afterFixedMs = 250;
  chosen.switchSettleMs = 1500;
  typeWait(*dialog, &PacingProfile::afterFixedMs, QStringLiteral("250"));
  typeWait(*dialog, &PacingProfile::switchSettleMs, QStringLiteral("1500"));
  QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(openDialog(*window), nullptr);
  EXPECT_EQ(editor.pacing(), chosen);
  EXPECT_EQ(window->connectionRow->pacingList->currentIndex(), kCustomItem);

  // Chosen again, it opens the waits in use; Cancel leaves them.
  dialog = chooseCustom(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->waits(), chosen);
  typeWait(*dialog, &PacingProfile::afterFixedMs, QStringLiteral("20"));
  QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(editor.pacing(), chosen);
  EXPECT_EQ(window->connectionRow->pacingList->currentIndex(), kCustomItem);

  window->close();
  run();
  const PacingSettings saved = savedPacing(iniPath());
  EXPECT_EQ(saved.kind, PacingKind::Custom) << readFile(iniPath());
  EXPECT_EQ(saved.profile(), chosen) << readFile(iniPath());
}

// Cancel (its button, Escape or the window's close) after a switch to
// custom: the list, the engine and the file keep the module pacing and the
// custom waits the file had.
TEST_F(Pacing, CancelKeepsTheChoiceThereWas) {
  writeFile(iniPath(), "[pacing]\r\nprofile=module\r\nafter_fixed_ms=70\r\n");
  createAndSettle();
  PacingProfile fileWaits = PacingProfile::classic();
  fileWaits.afterFixedMs = 70;
  const std::function<void(PacingDialog&)> cancels[] = {
      [](PacingDialog& d) { QTest::mouseClick(d.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton); },
      [](PacingDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](PacingDialog& d) { d.close(); },
  };
  for (const auto& cancel : cancels) {
    PacingDialog* dialog = chooseCustom(*window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->waits(), fileWaits) << "the file's custom waits to start from";
    typeWait(*dialog, &PacingProfile::beforeParameterMs, QStringLiteral("900"));
    cancel(*dialog);
    EXPECT_EQ(openDialog(*window), nullptr);
    EXPECT_EQ(window->connectionRow->pacingList->currentText(), QStringLiteral("module"));
    EXPECT_EQ(editor.pacing(), PacingProfile::module());
  }

  window->close();
  run();
  const PacingSettings saved = savedPacing(iniPath());
  EXPECT_EQ(saved.kind, PacingKind::Module) << readFile(iniPath());
  EXPECT_EQ(saved.custom, fileWaits) << readFile(iniPath());
}

}  // namespace
}  // namespace gsod
