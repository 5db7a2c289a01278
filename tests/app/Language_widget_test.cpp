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

#include "app/LanguageChoice.h"
#include "app/UiTranslator.h"
#include "midi/PortMessages.h"
#include "support/TranslatedWindowFixture.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

using TranslatedWindow = test::TranslatedWindowFixture;

struct StartupTexts {
  Language language;
  const char* deviceCaption;
  const char* toneCaption;
  const char* noDevice;
  const char* noPortsEntry;
  const char* noPortsStatus;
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
  closeBox();
  run();
  // What stays once the boxes are gone.
  EXPECT_EQ(window->ui.deviceList->placeholderText().toStdString(), t.noPortsEntry);
  EXPECT_EQ(window->connectionStatus->text().toStdString(), t.noPortsStatus);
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
                     "ＭＩＤＩ音源がないのでこのソフトは利用できません", "（ＭＩＤＩ出力ポートなし）",
                     "ＭＩＤＩ出力ポートがありません。ＭＩＤＩインターフェースをつなぐかドライバーを入れて、"
                     "「音源」で選んでください"},
        StartupTexts{Language::English, "Port", "Tone",
                     "There is no MIDI output device, so this program cannot be used",
                     "(no MIDI output port)",
                     "No MIDI output port: connect a MIDI interface or install its driver, then pick it "
                     "under Port"}),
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

// Japanese after English: the English translation comes off again and
// nothing of it stays behind.
TEST_F(TranslatedWindow, JapaneseAfterEnglishAsJapaneseFirst) {
  createIn(Language::Japanese);
  const std::vector<QString> first = shownTexts(window.get());
  window.reset();
  createIn(Language::English);
  EXPECT_NE(shownTexts(window.get()), first);
  window.reset();
  createIn(Language::Japanese);
  EXPECT_EQ(shownTexts(window.get()), first);
}

// The captions of the original's controls, the two Japanese labels apart.
std::vector<QString> originalCaptions(const QWidget* window, const MainWindowUi& ui) {
  std::vector<QString> captions{window->windowTitle(), ui.od1Group->title(), ui.od2Group->title(),
                                ui.effectGroup->title(), ui.assignButton->text(),
                                ui.museButton->text()};
  for (const QLabel* l : ui.labels())
    if (l != ui.deviceLabel && l != ui.toneNameLabel) captions.push_back(l->text());
  for (int i = 0; i < ui.toneMapList->count(); ++i) captions.push_back(ui.toneMapList->itemText(i));
  return captions;
}

// The original's English captions are its own in either language.
TEST_F(TranslatedWindow, TheOriginalsCaptionsStayAsTheyAre) {
  create();
  const std::vector<QString> source = originalCaptions(window.get(), window->ui);
  ASSERT_EQ(source.front(), QStringLiteral("OD1/OD2"));
  window.reset();
  for (Language language : {Language::Japanese, Language::English}) {
    createIn(language);
    EXPECT_EQ(originalCaptions(window.get(), window->ui), source)
        << (language == Language::English ? "English" : "Japanese");
    window.reset();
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
