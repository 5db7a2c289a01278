#include <QApplication>
#include <QStandardPaths>

#include "app/DetectableAutoRepeat.h"
#include "app/JapaneseFont.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "settings/SettingsStore.h"
#include "app/SignalCloser.h"
#include "midi/backends/rtmidi/RtMidiOutService.h"
#include "editor/Editor.h"
#include "app/SendQueueTimer.h"

int main(int argc, char** argv) {
  using namespace gsod;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("gs-od-editor"));
  // The process ends when the shutdown sequence has gone out, not when
  // the window disappears.
  QApplication::setQuitOnLastWindowClosed(false);
  installJapaneseFontSubstitutions();
  enableDetectableAutoRepeat();

  RtMidiOutService service{RtMidiOptions{}};
  Editor editor(service, &SendQueueTimer::steadyNowUs);
  SendQueueTimer timer(editor.queue());

  MainWindowDeps deps;
  deps.editor = &editor;
  deps.showMessage = &showMessageBox;
  deps.dismissMessages = &dismissMessageBoxes;
  deps.settingsPath = SettingsStore::chooseLocation(
      SettingsStore::settingsPathFor(QApplication::applicationFilePath().toStdString()),
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString());
  deps.onShutdownDone = [] { QApplication::quit(); };

  MainWindow window(std::move(deps));
  SignalCloser closer([&window] { window.closeUnattended(); });
  window.show();
  return app.exec();
}
