// The settings file while the program runs: a change is on disk a few
// seconds later without quitting, and what a damaged file's read skipped
// is named on the status line.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>

#include "support/MainWindowFixture.h"
#include "support/OdOffsets.h"
#include "support/TestFiles.h"

namespace gsod {
namespace {

using namespace std::string_literals;
using SettingsWindow = test::MainWindowFixture;

using test::readFile;
using test::writeFile;

// Well within the test's patience, well beyond the save's delay.
constexpr int kSavedWithinMs = 8000;

bool fileHas(const std::filesystem::path& path, const std::string& line) {
  return readFile(path).find(line + "\r\n") != std::string::npos;
}

// Changes of the engine's state and of the rows' own choices alike.
TEST_F(SettingsWindow, AChangeIsSavedWithoutQuitting) {
  createAndSettle();
  window->ui.slider(od::Od1Drive)->setValue(100);
  QTRY_VERIFY_WITH_TIMEOUT(fileHas(iniPath(), "values=0,100,1,1,0,96,1,76,3,1,127,84,127,40,0,0"),
                           kSavedWithinMs);
  window->connectionRow->resetOnStartAction->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(fileHas(iniPath(), "reset_on_start=0"), kSavedWithinMs);
  EXPECT_FALSE(shutdownDone);
}

TEST_F(SettingsWindow, WhatTheReadSkippedIsOnTheStatusLine) {
  writeFile(iniPath(), "\x00\x01garbage \xff\xfe\r\n[window]\r\nHeight=640\r\n"s);
  createAndSettle();
  EXPECT_EQ(window->height(), 640);
  EXPECT_EQ(window->connectionStatus->text().toStdString(),
            "Settings file: skipped lines it could not use (1). The file as it was will be kept as "
            "gs-od-editor.ini.bak.");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace gsod
