// Every text the window shows, walked control by control in each language:
// a text still in the other language is one that missed the translator.
// Only the original's own captions and data (numbers, port and tone names)
// may be the same in both.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <vector>

#include "app/PacingDialog.h"
#include "effect/EffectCatalog.h"
#include "support/OdOffsets.h"
#include "support/TranslatedWindowFixture.h"

namespace gsod {
namespace {

using test::TranslatedWindowFixture;

constexpr std::uint16_t kOdToChorus = 0x0200;
constexpr std::uint16_t kPitchShifter2 = 0x0160;

struct ShownText {
  QString where;  // the control's object name
  QString text;
};

// Kana, CJK ideographs and full-width forms.
bool hasJapanese(const QString& text) {
  static const QRegularExpression kJapanese(
      QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(kJapanese);
}

// The original's captions, which both languages show as the original did,
// and the effect description's: the module's own names for its types,
// parameters and values, as its panel and manuals print them. The
// families, the blocks, the other groups' titles and the controller row's
// captions are the program's words, translated; so is the source "Off".
QSet<QString> originalCaptions() {
  QSet<QString> captions{"OD1/OD2",     "Source Pan", "Program Number", "Bank Select", "Sound Generator Type",
                         "ToMuse",      "SC-8850",    "SC-88Pro",       "SC-88",       "SC-55"};
  const EffectCatalog& catalog = EffectCatalog::builtIn();
  const auto addSetting = [&captions](const EffectSetting& setting) {
    captions.insert(QString::fromStdString(setting.caption));
    for (int v = setting.min; v <= setting.max; ++v) captions.insert(QString::fromStdString(setting.valueText(v)));
  };
  for (const EffectSetting& setting : catalog.common()) {
    if (!catalog.isControl(setting.offset)) {
      addSetting(setting);
      continue;
    }
    for (int v = setting.min + 1; v <= setting.max; ++v) captions.insert(QString::fromStdString(setting.valueText(v)));
  }
  for (const EffectType& type : catalog.types()) {
    captions.insert(QString::fromStdString(type.name));

    for (const EffectSetting& setting : type.params) addSetting(setting);
  }
  return captions;
}

// A monitor line's meaning, after its time and its bytes.
QString monitorMeaning(const QString& line) {
  static const QRegularExpression kPrefix(QStringLiteral("^ *\\d+ ms  (?:[0-9A-F]{2} )*[0-9A-F]{2}  "));
  return QString(line).remove(kPrefix);
}

// The designed page's boxes, titled as the original titled them.
bool isDesignedBox(const QString& where) {
  static const QSet<QString> kBoxes{QStringLiteral("GroupBox1"), QStringLiteral("GroupBox2"),
                                    QStringLiteral("GroupBox3")};
  return kBoxes.contains(where);
}

// Every text of the visible controls, the open dialogs' included.
std::vector<ShownText> shownTexts(const QWidget* window) {
  std::vector<ShownText> shown{{QStringLiteral("window title"), window->windowTitle()}};
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QString where = w->objectName();
    if (w->isWindow()) shown.push_back({where, w->windowTitle()});
    if (auto* l = qobject_cast<const QLabel*>(w)) shown.push_back({where, l->text()});
    if (auto* e = qobject_cast<const QLineEdit*>(w)) shown.push_back({where, e->text()});
    if (auto* g = qobject_cast<const QGroupBox*>(w)) shown.push_back({where, g->title()});
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) shown.push_back({where, b->text()});
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) shown.push_back({where, c->itemText(i)});
  }
  return shown;
}

struct TranslatedTexts : TranslatedWindowFixture, testing::WithParamInterface<Language> {
  // Data the window shows as it comes: numbers, pans, waits, port and
  // tone names.
  bool isData(const QString& text) const {
    static const QRegularExpression kNumber(QStringLiteral("^[LR]?\\d*( ms)?$"));
    if (text.contains(kNumber)) return true;
    if (text == QString::fromStdString(editor.toneName())) return true;
    for (const std::string& name : editor.devices().names)
      if (text == QString::fromStdString(name)) return true;
    return false;
  }

  // A monitor line naming an effect parameter reads "<caption> = <value>".
  bool isParameterLine(const QString& meaning) const {
    const EffectCatalog& catalog = EffectCatalog::builtIn();
    for (const std::uint8_t offset : catalog.offsets(catalog.defaultType()))
      if (meaning.startsWith(QString::fromStdString(catalog.param(catalog.defaultType(), offset)->caption) +
                             QStringLiteral(" = ")))
        return true;
    return false;
  }

  void expectInLanguage(const QString& where, const QString& text) const {
    // Built once: the catalog's every value text makes a large set.
    static const QSet<QString> captions = originalCaptions();
    // Japanese writes it as English does.
    static const QSet<QString> sameInBoth{QStringLiteral("OK")};
    if (GetParam() == Language::English) {
      EXPECT_FALSE(hasJapanese(text)) << where.toStdString() << ": " << text.toStdString();
    } else if (!captions.contains(text) && !sameInBoth.contains(text) && !isData(text) &&
               !isParameterLine(text) && !isDesignedBox(where)) {
      EXPECT_TRUE(hasJapanese(text)) << where.toStdString() << ": " << text.toStdString();
    }
  }
};

// The pacing list's custom item opens its dialog.
void openPacingDialog(MainWindow& window) {
  const int custom = window.connectionRow->pacingList->count() - 1;
  emit window.connectionRow->pacingList->activated(custom);
  ASSERT_NE(window.findChild<PacingDialog*>(), nullptr);
}

TEST_P(TranslatedTexts, EveryShownTextIsInTheWindowsLanguage) {
  createIn(GetParam());
  openPacingDialog(*window);
  window->connectionRow->monitorButton->setChecked(true);
  window->libraryPanel->toggleAction->setChecked(true);
  run();  // start-up: the monitor gets its lines, the tone its name
  window->ui.slider(od::Od1Drive)->setValue(60);
  run();
  // The chosen port goes: the status line says so.
  svc.setDevices({"Synth B"});
  editor.refreshDevices();
  run();
  window->monitorPanel->flushNow();
  ASSERT_FALSE(window->connectionStatus->text().isEmpty());

  for (const ShownText& shown : shownTexts(window.get())) expectInLanguage(shown.where, shown.text);
  // Built pages: a combined type's boxes (its blocks and the box of the
  // rest) and a single type's boxes of our naming.
  for (const std::uint16_t type : {kOdToChorus, kPitchShifter2}) {
    editor.setEffectType(type);
    for (const ShownText& shown : shownTexts(window.get()))
      if (shown.where.startsWith(QStringLiteral("effectPage"))) expectInLanguage(shown.where, shown.text);
  }
  const QAbstractItemModel* lines = window->monitorPanel->lineView->model();
  ASSERT_GT(lines->rowCount(), 0);
  for (int row = 0; row < lines->rowCount(); ++row) {
    const QString line = lines->index(row, 0).data().toString();
    expectInLanguage(QStringLiteral("monitor line %1").arg(row), monitorMeaning(line));
  }
}

// Words of both languages go into the same places: the Japanese ones, wider
// in their font, must still end inside their controls, the pacing dialog's
// included.
TEST_P(TranslatedTexts, ButtonTextsFitTheirButtons) {
  createIn(GetParam());
  openPacingDialog(*window);
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
        << b->objectName().toStdString() << ": " << b->text().toStdString();
  }
}

// Qt's own dialogs (the library's name box and questions) speak the
// window's language too: their buttons come from Qt's translations.
TEST_P(TranslatedTexts, QtsDialogButtonsAreInTheWindowsLanguage) {
  createIn(GetParam());
  const bool japanese = GetParam() == Language::Japanese;
  QInputDialog nameBox(window.get());
  nameBox.show();  // lays the box out, its buttons included
  const QDialogButtonBox* nameButtons = nameBox.findChild<QDialogButtonBox*>();
  ASSERT_NE(nameButtons, nullptr);
  QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                       window.get());
  const struct {
    QAbstractButton* button;
    const char* english;
    const char* japanese;
  } cases[] = {
      {nameButtons->button(QDialogButtonBox::Cancel), "Cancel", "キャンセル"},
      {question.button(QMessageBox::Yes), "&Yes", "はい(&Y)"},
      {question.button(QMessageBox::No), "&No", "いいえ(&N)"},
  };
  nameBox.hide();
  for (const auto& c : cases) {
    ASSERT_NE(c.button, nullptr) << c.english;
    EXPECT_EQ(c.button->text(), QString::fromUtf8(japanese ? c.japanese : c.english));
  }
}

// The controller row, the type list's family headings, a block's box and
// the Options menu: words of the program's own, translated, where the
// module's names for its types stay as they are.
TEST_P(TranslatedTexts, ProgramsOwnWordsAreTranslated) {
  createIn(GetParam());
  const bool japanese = GetParam() == Language::Japanese;
  const ControllerRow& row = *window->controllerRow;
  QStringList labels;
  for (const QLabel* l : row.findChildren<QLabel*>())
    if (!l->objectName().startsWith(QStringLiteral("controlDepthReadout"))) labels << l->text();
  window->typeList->setCurrentIndex(window->typeList->positionOf(0x0400));  // GTR Multi 1
  emit window->typeList->activated(window->typeList->currentIndex());
  ASSERT_NE(window->effectPage, nullptr);
  QStringList titles;
  for (const QGroupBox* box : window->effectPage->groups()) titles << box->title();
  // The heading above the first type of its family.
  const QString seriesOf2 = window->typeList->itemText(window->typeList->positionOf(0x0200) - 1);
  const struct {
    QString shown;
    const char* english;
    const char* japanese;
  } cases[] = {
      {row.sendEqSwitch->text(), "Send EQ", "センドEQ"},
      {row.sourceLists[0]->itemText(0), "Off", "オフ"},
      {row.sourceLists[1]->itemText(1), "CC1", "CC1"},
      {labels.join(QLatin1Char('|')), "Control Source 1|Control Source 2", "コントロール・ソース1|コントロール・ソース2"},
      {titles.join(QLatin1Char('|')), "Compressor|Overdrive|Chorus/Flanger|Delay|Effect",
       "コンプレッサー|オーバードライブ|コーラス/フランジャー|ディレイ|エフェクト"},
      {seriesOf2, "Series of 2", "2段直列"},
      {window->typeList->itemText(window->typeList->positionOf(0x0200)), "OD->Chorus", "OD->Chorus"},
      {window->connectionRow->resetOnStartAction->text(), "Reset the module and send the sound at start",
       "起動時に音源をリセットしてエフェクト設定を送る"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(japanese ? c.japanese : c.english));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedTexts,
                         testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) {
                           return info.param == Language::Japanese ? "Japanese" : "English";
                         });

}  // namespace
}  // namespace gsod
