#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/ControllerMenu.h"
#include "app/SliderGestureFilter.h"
#include "app/ValueEntry.h"

namespace gsod {

namespace {

QString fromBytes(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Where the additions sit: the right half of the row below the seed's
// controls, the part and controller rows under it, and the monitor
// filling the space below them.
constexpr QPoint kConnectionRowAt{410, 398};
constexpr QPoint kPartRowAt{8, 430};
constexpr QPoint kControllerRowAt{8, 456};
constexpr QPoint kInputRowAt{8, 482};
constexpr int kTypeListGap = 8;
// How long a note such as "Copied" stays on the status line.
constexpr int kFlashMs = 2000;
// From a change of the settings to their save: changes in a drag or a
// burst share one save, and a crash loses no more than this.
constexpr int kSaveDelayMs = 2000;
constexpr int kTypeListWidth = 156;
// Where the designed page's group boxes span, and its signal flow under
// them; a built page taller than they are starts under the top row instead.
constexpr QPoint kEffectPageAt{32, 64};
constexpr QRect kDesignedFlowPlace{32, 331, 721, SignalFlowStrip::kHeight};
constexpr QPoint kTallEffectPageAt{32, 44};
// Right of the tone name edit (248,368) 193x20.
constexpr QRect kToneBrowserButtonPlace{444, 368, 34, 20};
constexpr QRect kMonitorPanelPlace{8, 508, 804, 164};
constexpr QRect kConnectionStatusPlace{8, 676, 804, 18};

}  // namespace

MainWindow::MainWindow(MainWindowDeps deps, QWidget* parent)
    : QWidget(parent),
      deps_(std::move(deps)),
      editor_(*deps_.editor),
      songSession_(editor_),
      settingsFile_(deps_.settingsPath, [this](const std::string& error) { settingsWritten(error); }) {
  // The settings file may name the language the controls are made in.
  std::string loadError = loadSettings();
  if (deps_.languageOverride) settings_.editor.language = *deps_.languageOverride;
  if (deps_.chooseLanguage) deps_.chooseLanguage(settings_.editor.language);
  // A failed or partial read was worded before the language was known:
  // word it again.
  if ((!loadError.empty() || !settingsFile_.skippedNote().empty()) && deps_.chooseLanguage)
    loadError = loadSettings();
  if (deps_.languageOverride) settings_.editor.language = *deps_.languageOverride;
  // The designed page is the start type's; any other type gets a page of its own.
  ui.setupUi(this, editor_.catalog().defaultType(), editor_.catalog());
  designedFlow = new SignalFlowStrip(editor_.catalog().defaultType().flow,
                                     [this](std::uint8_t offset) { return ui.slider(offset); },
                                     ui.sourcePanSlider, this);
  designedFlow->setGeometry(kDesignedFlowPlace);
  connectionRow = new ConnectionRow(editor_, settings_, this);
  connectionRow->move(kConnectionRowAt);
  partRow = new PartRow(editor_, this);
  partRow->move(kPartRowAt);
  controllerRow = new ControllerRow(editor_, this);
  controllerRow->move(kControllerRowAt);
  inputRow = new InputRow(editor_.input(), settings_, this);
  inputRow->move(kInputRowAt);
  typeList = new EffectTypeList(editor_, this);
  typeList->setGeometry(kPartRowAt.x() + partRow->width() + kTypeListGap, kPartRowAt.y(), kTypeListWidth,
                        partRow->height());
  monitorPanel = new MonitorPanel(editor_.monitor(), this);
  monitorPanel->setGeometry(kMonitorPanelPlace);
  connect(connectionRow, &ConnectionRow::monitorToggled, monitorPanel, &QWidget::setVisible);
  connectionStatus = new QLabel(this);
  connectionStatus->setObjectName(QStringLiteral("connectionStatus"));
  connectionStatus->setTextFormat(Qt::PlainText);
  connectionStatus->setGeometry(kConnectionStatusPlace);
  flashTimer_ = new QTimer(this);
  flashTimer_->setSingleShot(true);
  flashTimer_->setInterval(kFlashMs);
  connect(flashTimer_, &QTimer::timeout, this, &MainWindow::showStatus);
  connectionRow->apply();
  toneBrowserButton = new QPushButton(tr("Find"), this);
  toneBrowserButton->setObjectName(QStringLiteral("toneBrowserButton"));
  toneBrowserButton->setToolTip(tr("Pick a tone by its name (Ctrl+T)"));
  toneBrowserButton->setAutoDefault(false);
  toneBrowserButton->setFocusPolicy(Qt::NoFocus);
  toneBrowserButton->setGeometry(kToneBrowserButtonPlace);
  auto* browseAction = new QAction(this);
  browseAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
  addAction(browseAction);
  connect(browseAction, &QAction::triggered, this, &MainWindow::openToneBrowser);
  auto* readAction = new QAction(this);
  readAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
  addAction(readAction);
  connect(readAction, &QAction::triggered, inputRow->readButton, &QPushButton::click);
  connect(toneBrowserButton, &QPushButton::clicked, this, &MainWindow::openToneBrowser);
  readouts = std::make_unique<ValueReadouts>(ui, editor_.catalog().defaultType(), editor_.catalog());
  soundActions = new SoundActions(this, editor_);
  connect(soundActions, &SoundActions::copied, this, [this] { flashStatus(tr("Copied")); });
  libraryPanel = new LibraryPanel(std::move(deps_.library), editor_, *soundActions, this);
  // The song's button first: the library goes right of every control.
  songActions = new SongActions(std::move(deps_.song), songSession_, editor_, this);
  libraryPanel->placeToggleAfter(*typeList);
  makeSongControls();
  learnIndicator = new LearnIndicator(
      editor_.input(), editor_.catalog(),
      [this](std::uint8_t offset) { return effectPage ? effectPage->slider(offset) : ui.slider(offset); }, this);
  editor_.setObserver(this);
  // Key preview: see every key event of this window before the focused
  // control, without consuming it.
  qApp->installEventFilter(this);
  // The input opens before start-up's last steps, which may read it.
  if (deps_.inputOverride) settings_.input.inputName = *deps_.inputOverride;
  inputRow->apply();
  startUp(loadError);
  connectHandlers();
  saveTimer_ = new QTimer(this);
  saveTimer_->setSingleShot(true);
  saveTimer_->setInterval(kSaveDelayMs);
  connect(saveTimer_, &QTimer::timeout, this, &MainWindow::saveChanges);
  connect(connectionRow, &ConnectionRow::settingsChanged, this, &MainWindow::scheduleSave);
  connect(inputRow, &InputRow::settingsChanged, this, &MainWindow::scheduleSave);
  // After the saved size: the panel widens the window by its own room.
  libraryPanel->toggleAction->setChecked(settings_.connection.libraryShown);
  connect(libraryPanel->toggleAction, &QAction::toggled, this,
          [this](bool shown) {
            settings_.connection.libraryShown = shown;
            scheduleSave();
          });
  languageMenu = new LanguageMenu(connectionRow->optionsButton->menu(), settings_.editor,
                                  [this](const QString& note) { flashStatus(note); });
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  editor_.setObserver(nullptr);
  songSession_.setObserver(nullptr);
}

void MainWindow::connectHandlers() {
  connect(ui.programEdit, &QLineEdit::textChanged, this, &MainWindow::onProgramEdited);
  connect(ui.bankEdit, &QLineEdit::textChanged, this, &MainWindow::onBankEdited);
  connect(ui.programEdit, &QLineEdit::editingFinished, this,
          [this] { commitTyped(ui.programEdit, &Editor::typeProgram); });
  connect(ui.bankEdit, &QLineEdit::editingFinished, this, [this] { commitTyped(ui.bankEdit, &Editor::typeBank); });
  connect(ui.deviceList, &QComboBox::activated, this, &MainWindow::onDeviceChosen);
  connect(ui.toneMapList, &QComboBox::activated, this, &MainWindow::onToneMapChosen);
  connect(ui.assignButton, &QToolButton::clicked, this, &MainWindow::onAssignToggled);
  connect(ui.museButton, &QPushButton::clicked, this, &MainWindow::onMuseClicked);
  connect(ui.sourcePanSlider, &QScrollBar::valueChanged, this, &MainWindow::onSourcePanMoved);
  for (std::size_t i = 0; i < ui.effectSliders.size(); ++i) {
    const std::uint8_t offset = ui.effectOffsets[i];
    connect(ui.effectSliders[i], &QScrollBar::valueChanged, this,
            [this, offset](int value) { editor_.setParameter(offset, value); });
    SliderGestureFilter::install(ui.effectSliders[i], editor_);
    ControllerMenu::attach(ui.effectSliders[i], editor_.input(), offset);
    ValueEntry::attach(ui.effectSliders[i], readouts->effect(offset),
                       [this, offset](const std::string& typed) { return editor_.typeParameter(offset, typed); });
  }
  ValueEntry::attach(ui.sourcePanSlider, readouts->sourcePan(),
                     [this](const std::string& typed) { return editor_.typeSourcePan(typed); });
}

// ---- what the engine tells the window ---------------------------------------

void MainWindow::showMessage(const std::string& text) {
  // The engine's texts come in the chosen language already.
  const QString shown = fromBytes(text);
  if (unattended_) {
    std::fprintf(stderr, "gs-od-editor: %s\n", shown.toUtf8().constData());
    editor_.messageClosed();
    return;
  }
  QWidget* parent = isVisible() ? this : nullptr;
  deps_.showMessage(parent, shown, [e = &editor_] { e->messageClosed(); });
}

void MainWindow::soundChanged() {
  scheduleSave();
  const EffectSound& sound = editor_.sound();
  for (std::size_t i = 0; i < ui.effectSliders.size(); ++i) {
    const QSignalBlocker block(ui.effectSliders[i]);
    ui.effectSliders[i]->setValue(sound.value(ui.effectOffsets[i]));
  }
  {
    const QSignalBlocker block(ui.assignButton);
    ui.assignButton->setChecked(sound.assigned(editor_.selectedPart()));
  }
  readouts->showSound(sound);
  showEffectPage();
  learnIndicator->refresh();
  partRow->showState();
  typeList->showState();
  controllerRow->showState();
  soundActions->refresh();
}

void MainWindow::showEffectPage() {
  const EffectType& type = editor_.effectType();
  ui.assignButton->setText(QString::fromStdString(type.name));
  showTitle();
  const bool designed = type.code == editor_.catalog().defaultType().code;
  for (QWidget* part : std::initializer_list<QWidget*>{ui.od1Group, ui.od2Group, ui.effectGroup, designedFlow})
    part->setVisible(designed);
  if (effectPage && (designed || effectPage->typeCode() != type.code)) {
    // A slider of the old page may be the one dispatching this change.
    effectPage->hide();
    effectPage->deleteLater();
    effectPage = nullptr;
  }
  if (designed) return;
  if (!effectPage) {
    effectPage = new EffectPage(editor_, type, this);
    effectPage->move(effectPage->isTall() ? kTallEffectPageAt : kEffectPageAt);
    effectPage->show();
  }
  effectPage->showSound(editor_.sound());
}

void MainWindow::devicesChanged() {
  ui.deviceList->clear();
  const auto& names = editor_.devices().names;
  for (const auto& name : names) ui.deviceList->addItem(fromBytes(name));
  // An empty list would look like a fault of the window; with ports, a
  // blank one means the chosen port went.
  ui.deviceList->setPlaceholderText(names.empty() ? tr("(no MIDI output port)") : QString());
  ui.deviceList->setCurrentIndex(editor_.selectedDevice().value);
  inputRow->showInputs();
}

void MainWindow::readBackChanged() { inputRow->showReadBack(); }

void MainWindow::learnedControllersChanged() { scheduleSave(); }

void MainWindow::shutDownDone() {
  if (deps_.onShutdownDone) deps_.onShutdownDone();
}

// ---- what the user does ---------------------------------------------------------

void MainWindow::onAssignToggled(bool on) { editor_.setAssigned(on); }

void MainWindow::onDeviceChosen(int listPosition) {
  editor_.switchDevice(ListPosition{listPosition});
  scheduleSave();
}

void MainWindow::onMuseClicked() {
  const std::string text = editor_.museText();
  QGuiApplication::clipboard()->setText(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  flashStatus(tr("Copied"));
}

}  // namespace gsod
