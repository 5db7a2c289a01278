#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/MainWindow.h"
#include "app/SendQueueTimer.h"
#include "midi/backends/recording/RecordingOutService.h"

namespace gsod::bench {

// The program's window on a recording port, the send queue run by its
// timer on the steady clock, message boxes answered at once. Not shown
// yet: a bench may set the editor up first.
class BenchWindow {
 public:
  RecordingOutService port{RecordingOptions{{"Bench port"}}, &SendQueueTimer::steadyNowUs};
  Editor editor{port, &SendQueueTimer::steadyNowUs};
  SendQueueTimer timer{editor.queue()};
  MainWindow window{deps(editor)};

 private:
  static MainWindowDeps deps(Editor& editor) {
    MainWindowDeps d;
    d.editor = &editor;
    d.showMessage = [](QWidget*, const QString&, std::function<void()> closed) { closed(); };
    return d;
  }
};

}  // namespace gsod::bench
