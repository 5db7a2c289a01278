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
#include "settings/InstalledCopy.h"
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

// Windows keeps a program's settings with its other data in the user's
// roaming folder (%APPDATA%), which follows the user between PCs.
#ifdef Q_OS_WIN
constexpr auto kUserSettingsFolder = QStandardPaths::AppDataLocation;
#else
constexpr auto kUserSettingsFolder = QStandardPaths::AppConfigLocation;
#endif

std::filesystem::path settingsPath(const std::filesystem::path& exePath) {
  const bool installed = gsod::InstalledCopy::is(exePath, gsod::kHostSystem, GSOD_INSTALLED_DESKTOP_FILE);
  return gsod::SettingsStore::locationFor(
      exePath, QStandardPaths::writableLocation(kUserSettingsFolder).toStdU16String(), installed);
}

std::vector<std::string> systemUiLanguages() {
  std::vector<std::string> languages;
  for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
  return languages;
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
  deps.settingsPath = settingsPath(QApplication::applicationFilePath().toStdU16String());
  deps.deviceOverride = options.device;
  deps.inputOverride = options.input;
  deps.languageOverride = options.language;
  UiTranslator translator;
  deps.chooseLanguage = [&translator, &options](const std::string& savedLanguage) {
    translator.use(chooseLanguage(options.language, savedLanguage, prefersJapanese(systemUiLanguages())));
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
