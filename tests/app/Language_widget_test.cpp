// The window's texts in English and in Japanese: the two labels, the
// start-up message boxes, and Japanese exactly as the sources have it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "app/EngineMessages.h"
#include "app/LanguageChoice.h"
#include "app/UiTranslator.h"
#include "midi/PortMessages.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

// A window made in `language` by the real translator.
struct TranslatedWindow : test::MainWindowFixture {
  UiTranslator translator;
  void createIn(Language language) {
    chooseLanguage = [this, language](const std::string&) {
      ASSERT_TRUE(translator.use(language));
    };
    create();
  }
  std::string label(QLabel* l) const { return l->text().toStdString(); }
};

struct StartupTexts {
  Language language;
  const char* deviceCaption;
  const char* toneCaption;
  const char* noDevice;
};

struct LanguageTexts : TranslatedWindow, testing::WithParamInterface<StartupTexts> {};

TEST_P(LanguageTexts, LabelsAndTheNoDeviceBox) {
  const StartupTexts& t = GetParam();
  svc.setDevices({});
  createIn(t.language);
  EXPECT_EQ(label(window->ui.deviceLabel), t.deviceCaption);
  EXPECT_EQ(label(window->ui.toneNameLabel), t.toneCaption);
  EXPECT_EQ(label(window->ui.programLabel), "Program Number") << "English captions stay";
  run();
  ASSERT_EQ(messages, (V{t.noDevice}));
  closeBox();
  run();
  EXPECT_EQ(messages.back(), "BADDEVICEID") << "the error codes are the same in both";
}

// An English caption must not run into the control it names: the labels
// keep their designed places and only grow to the right.
TEST_P(LanguageTexts, CaptionsEndBeforeTheirControls) {
  createIn(GetParam().language);
  const MainWindowUi& ui = window->ui;
  EXPECT_LT(ui.deviceLabel->geometry().right(), ui.deviceList->x());
  EXPECT_LT(ui.toneNameLabel->geometry().right(), ui.toneNameEdit->x());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTexts,
    testing::Values(
        StartupTexts{Language::Japanese, "音源", "音名",
                     "ＭＩＤＩ音源がないのでこのソフトは利用できません"},
        StartupTexts{Language::English, "Port", "Tone",
                     "There is no MIDI output device, so this program cannot be used"}),
    [](const auto& info) {
      return info.param.language == Language::Japanese ? "Japanese" : "English";
    });

struct OpenFailure {
  Language language;
  MidiResult lastResult;
  const char* text;
};

struct LanguageOpenFailure : TranslatedWindow, testing::WithParamInterface<OpenFailure> {};

// Start-up tries to open the port six times; the last result picks the box.
TEST_P(LanguageOpenFailure, BoxAfterTheLastAttempt) {
  const OpenFailure& f = GetParam();
  svc.scriptAlways(Op::Open, f.lastResult);
  createIn(f.language);
  run();
  EXPECT_EQ(messages, (V{f.text}));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageOpenFailure,
    testing::Values(
        OpenFailure{Language::Japanese, resultFromCode(14), "ＭＩＤＩデバイスが開けません"},
        OpenFailure{Language::Japanese, MidiResult::InvalHandle,
                    "指定されたデバイス ハンドルが無効です。"},
        OpenFailure{Language::Japanese, MidiResult::NoMem,
                    "メモリの割り当てまたはロックができません。"},
        OpenFailure{Language::English, resultFromCode(14), "Cannot open the MIDI device"},
        OpenFailure{Language::English, MidiResult::InvalHandle,
                    "The specified device handle is invalid."},
        OpenFailure{Language::English, MidiResult::NoMem, "Unable to allocate or lock memory."},
        OpenFailure{Language::English, MidiResult::Allocated, "ALLOCATED"}));

// Every text a control shows, in a fixed order.
std::vector<QString> shownTexts(const QWidget* window) {
  std::vector<QString> texts{window->windowTitle()};
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName() + QLatin1Char('=');
    if (auto* l = qobject_cast<const QLabel*>(w)) texts.push_back(name + l->text());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) texts.push_back(name + e->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) texts.push_back(name + g->title());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) texts.push_back(name + b->text());
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts.push_back(name + c->itemText(i));
  }
  return texts;
}

using JapaneseIsTheSource = TranslatedWindow;

// Japanese after English: the translation comes off again, and every text
// is the source's byte for byte, as with no translator at all.
TEST_F(JapaneseIsTheSource, EveryTextAsWithoutATranslator) {
  create();
  const std::vector<QString> source = shownTexts(window.get());
  window.reset();
  ASSERT_TRUE(translator.use(Language::English));
  EXPECT_NE(QCoreApplication::translate(kEngineMessageContext, engineMessageTexts()[0]),
            QString::fromUtf8(engineMessageTexts()[0]));
  createIn(Language::Japanese);
  EXPECT_EQ(shownTexts(window.get()), source);
  for (const char* text : engineMessageTexts())
    EXPECT_EQ(translateEngineMessage(text).toStdString(), text);
}

// The list lupdate reads must hold exactly the engine's texts, or a
// changed message would lose its translation unnoticed.
TEST_F(JapaneseIsTheSource, EveryEngineTextIsListedAndTranslated) {
  V listed(engineMessageTexts().begin(), engineMessageTexts().end());
  V engine{noDeviceMessage(), switchOpenMessage(), startupOpenMessage(MidiResult::InvalHandle),
           startupOpenMessage(MidiResult::NoMem)};
  std::sort(listed.begin(), listed.end());
  std::sort(engine.begin(), engine.end());
  engine.erase(std::unique(engine.begin(), engine.end()), engine.end());
  EXPECT_EQ(listed, engine);
  ASSERT_TRUE(translator.use(Language::English));
  for (const std::string& text : listed) {
    const QString english = translateEngineMessage(text);
    EXPECT_NE(english.toStdString(), text);
    EXPECT_TRUE(std::all_of(english.begin(), english.end(),
                            [](QChar c) { return c.unicode() < 0x80; }))
        << english.toStdString();
  }
}

// The settings file's language reaches the choice before any control is
// made; the command line still wins over it.
TEST_F(TranslatedWindow, SettingsFileLanguageUnlessTheCommandLineSaysOtherwise) {
  test::writeFile(iniPath(), "[ui]\r\nlang=en\r\n");
  std::optional<std::string> argument;
  chooseLanguage = [this, &argument](const std::string& saved) {
    translator.use(gsod::chooseLanguage(argument, saved, true));
  };
  create();
  EXPECT_EQ(label(window->ui.deviceLabel), "Port");
  window.reset();
  argument = "ja";
  create();
  EXPECT_EQ(label(window->ui.deviceLabel), "音源");
}

}  // namespace
}  // namespace gsod
