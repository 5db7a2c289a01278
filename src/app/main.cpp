#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DetectableAutoRepeat.h"
#include "app/DeviceWatcher.h"
#include "app/FontConfigWarmUp.h"
#include "app/JapaneseFont.h"
#include "app/LanguageChoice.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/ParentConsole.h"
#include "settings/SettingsStore.h"
#include "app/SignalCloser.h"
#include "midi/backends/MidiBackends.h"
#include "editor/Editor.h"
#include "app/SendQueueTimer.h"
#include "app/UiTranslator.h"

namespace {

constexpr int kUsageExit = 2;

// Needs no display: it runs before any Qt application object exists.
int listDevices() {
  std::vector<std::string> outputs;
  {
    const std::unique_ptr<gsod::MidiOutService> service = gsod::makeOutService();
    const unsigned count = service->deviceCount();
    for (unsigned id = 0; id < count; ++id) {
      std::string name;
      if (service->deviceName(id, name) == gsod::MidiResult::NoError) outputs.push_back(name);
    }
  }
  std::vector<std::string> inputs;
  const std::unique_ptr<gsod::MidiInService> input = gsod::makeInService();
  const unsigned inputCount = input->portCount();
  for (int port = 0; port < static_cast<int>(inputCount); ++port) {
    std::string name;
    if (input->portName(gsod::InPortIndex{port}, name) == gsod::MidiResult::NoError && !input->isOwnPort(name))
      inputs.push_back(name);
  }
  std::cout << gsod::CommandLine::deviceListText(outputs, inputs);
  return 0;
}

// An installed copy (bin/ beside the desktop entry the install put under
// share/) keeps its settings per user, even for a user who could write to
// bin/ (root); any other copy keeps them beside itself where it can.
std::filesystem::path settingsPath(const std::filesystem::path& exePath) {
  const std::filesystem::path userConfig =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  const std::filesystem::path beside = gsod::SettingsStore::settingsPathFor(exePath);
  const std::filesystem::path binDir = exePath.parent_path();
  std::error_code ec;
  if (binDir.filename() == "bin" &&
      std::filesystem::exists(binDir.parent_path() / GSOD_INSTALLED_DESKTOP_FILE, ec))
    return userConfig / beside.filename();
  return gsod::SettingsStore::chooseLocation(beside, userConfig);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gsod;
  const CommandLine options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.action != CommandLine::Action::Run) useParentConsole();
  switch (options.action) {
    case CommandLine::Action::UsageError:
      std::cerr << "gs-od-editor: " << options.error << " (see --help)\n";
      return kUsageExit;
    case CommandLine::Action::Help:
      std::cout << CommandLine::helpText(EffectCatalog::builtIn());
      return 0;
    case CommandLine::Action::Version:
      std::cout << CommandLine::versionText(GSOD_VERSION);
      return 0;
    case CommandLine::Action::ListDevices:
      return listDevices();
    case CommandLine::Action::ListTypes:
      std::cout << CommandLine::typeListText(EffectCatalog::builtIn());
      return 0;
    case CommandLine::Action::Run:
      break;
  }

  const FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("gs-od-editor"));
  // Docks group the window with its launcher by this name (and by the
  // window class, which is the application name above).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.gs_od_editor.gs_od_editor"));
  // The process ends when the shutdown sequence has gone out, not when
  // the window disappears.
  QApplication::setQuitOnLastWindowClosed(false);
  installJapaneseFontSubstitutions();
  enableDetectableAutoRepeat();

  const std::unique_ptr<MidiOutService> service = makeOutService();
  Editor editor(*service, &SendQueueTimer::steadyNowUs);
  SendQueueTimer timer(editor.queue());
  const std::unique_ptr<MidiInService> input = makeInService();
  editor.input().setService(input.get());
  // Arrivals are told on the MIDI thread: the editor takes them on ours.
  input->setArrivalNotifier([&app, &editor] {
    QMetaObject::invokeMethod(&app, [&editor] { editor.input().receive(); }, Qt::QueuedConnection);
  });

  MainWindowDeps deps;
  deps.editor = &editor;
  deps.showMessage = &showMessageBox;
  deps.dismissMessages = &dismissMessageBoxes;
  deps.settingsPath = settingsPath(QApplication::applicationFilePath().toStdString());
  deps.deviceOverride = options.device;
  deps.inputOverride = options.input;
  deps.languageOverride = options.language;
  UiTranslator translator;
  deps.chooseLanguage = [&translator, &options](const std::string& savedLanguage) {
    const bool systemIsJapanese = QLocale::system().language() == QLocale::Japanese;
    translator.use(chooseLanguage(options.language, savedLanguage, systemIsJapanese));
  };
  deps.onShutdownDone = [] { QApplication::quit(); };
  deps.library.folder =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdU16String() + u"/library";

  MainWindow window(std::move(deps));
  timer.startAfterFirstPaint(window);
  SignalCloser closer([&window] { window.closeUnattended(); });
  DeviceWatcher watcher(*service, input.get(), editor);
  window.show();
  return app.exec();
}
