#pragma once
#include "settings/ConnectionSettings.h"
#include "settings/EditorSettings.h"
#include "settings/IniFile.h"
#include "settings/InputSettings.h"
#include "settings/LearnSettings.h"
#include "settings/PacingSettings.h"
#include "settings/SessionSettings.h"

namespace gsod {

// Everything the settings file remembers, in one place: the window and
// device, the connection row's choices, the pacing, the effect and the
// controllers taught to sliders. Each part reads and writes its own keys;
// this keeps them together so there is one owner and one order of
// sections in the file.
struct Settings {
  EditorSettings editor;
  PacingSettings pacing;
  ConnectionSettings connection;
  InputSettings input;
  SessionSettings session;
  LearnSettings learn;

  void load(const IniFile& ini) {
    editor.load(ini);
    pacing.load(ini);
    connection.load(ini);
    input.load(ini);
    session.load(ini);
    learn.load(ini);
  }
  // The file's sections in the order they have always been written.
  void save(IniFile& ini) const {
    editor.save(ini);
    pacing.save(ini);
    connection.save(ini);
    input.save(ini);
    session.save(ini);
    learn.save(ini);
  }
};

}  // namespace gsod
