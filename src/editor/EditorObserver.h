#pragma once
#include <string>

namespace gsod {

// What the editor tells its view. Plain virtual calls, so the engine needs
// no GUI library; every call comes from the thread that drives the editor.
class EditorObserver {
 public:
  virtual ~EditorObserver() = default;
  // A message for the user. The send queue waits until the view calls
  // Editor::messageClosed(), as a modal box would make it.
  virtual void showMessage(const std::string& text) = 0;
  // The tone selection changed or is being sent again: show its name.
  virtual void toneChanged() {}
  // Effect values, the assign, the A/B slot or what can be undone
  // changed, by the view's own controls or otherwise (an undo, a file, a
  // swap of slots): show them again.
  virtual void soundChanged() {}
  // The device list or the chosen entry changed.
  virtual void devicesChanged() {}
  // Editor::connectionStatus() changed.
  virtual void connectionChanged() {}
  // A short note for the status line, shown for a while over the
  // connection's status: what just happened (a port chosen), a typed value
  // refused, how a read-back went, and every drop or loss the engine sees (bytes lost at the
  // input, a message dropped on the way), so none is told only to the
  // monitor. Editor::note() and EditorInput's drops come here.
  virtual void statusNote(const std::string& /*text*/) {}
  // A read-back started, progressed or ended: EditorInput::readingBack(),
  // EditorInput::readBackProgress().
  virtual void readBackChanged() {}
  // A controller was bound to a slider or forgotten.
  virtual void learnedControllersChanged() {}
  // A slider began or stopped waiting for its knob (learned, cancelled or
  // run out): EditorInput::learningSlider(), learningLeftMs().
  virtual void learningChanged() {}
  // The shutdown sequence is on the wire and the settings are saved.
  virtual void shutDownDone() {}
};

}  // namespace gsod
