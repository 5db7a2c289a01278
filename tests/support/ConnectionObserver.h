#pragma once
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/EditorObserver.h"

namespace gsod::test {

// Records the boxes (closed at once), the connection statuses, the notes
// for the status line and the list changes an engine reports, for tests
// of ports that come and go.
struct ConnectionObserver : EditorObserver {
  Editor* editor = nullptr;
  std::vector<std::string> boxes;
  std::vector<std::string> statuses;
  std::vector<std::string> notes;  // for the status line
  int listChanges = 0;
  void showMessage(const std::string& text) override {
    boxes.push_back(text);
    editor->messageClosed();
  }
  void statusNote(const std::string& text) override { notes.push_back(text); }
  void connectionChanged() override { statuses.push_back(editor->connectionStatus()); }
  void devicesChanged() override { ++listChanges; }
};

}  // namespace gsod::test
