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
#include "settings/SettingsStore.h"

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
constexpr int kTypeListWidth = 156;
// Where the designed page's group boxes span; a built page taller than
// they are starts under the top row instead.
constexpr QPoint kEffectPageAt{32, 64};
constexpr int kDesignedPageHeight = 265;
constexpr QPoint kTallEffectPageAt{32, 44};
// Right of the tone name edit (248,368) 193x20.
constexpr QRect kToneBrowserButtonPlace{444, 368, 34, 20};
constexpr QRect kMonitorPanelPlace{8, 508, 804, 164};
constexpr QRect kConnectionStatusPlace{8, 676, 804, 18};

}  // namespace

MainWindow::MainWindow(MainWindowDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), editor_(*deps_.editor) {
  // The settings file may name the language the controls are made in.
  std::string loadError = loadSettings();
  if (deps_.chooseLanguage) deps_.chooseLanguage(settings_.editor.language);
  // A failed read was worded before the language was known: word it again.
  if (!loadError.empty() && deps_.chooseLanguage) loadError = loadSettings();
  // The designed page is the start type's; any other type gets a page of its own.
  ui.setupUi(this, editor_.catalog().defaultType(), editor_.catalog());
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
  libraryPanel->placeToggleAfter(*typeList);
  editor_.setObserver(this);
  // Key preview: see every key event of this window before the focused
  // control, without consuming it.
  qApp->installEventFilter(this);
  // The input opens before start-up's last steps, which may read it.
  if (deps_.inputOverride) settings_.input.inputName = *deps_.inputOverride;
  inputRow->apply();
  startUp(loadError);
  connectHandlers();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  editor_.setObserver(nullptr);
}

void MainWindow::connectHandlers() {
  connect(ui.programEdit, &QLineEdit::textChanged, this, &MainWindow::onProgramEdited);
  connect(ui.bankEdit, &QLineEdit::textChanged, this, &MainWindow::onBankEdited);
  connect(ui.programEdit, &QLineEdit::editingFinished, this, [this] {
    commitTyped(ui.programEdit, ToneSelection::kFirstProgram, ToneSelection::kLastProgram,
                &Editor::setProgram);
  });
  connect(ui.bankEdit, &QLineEdit::editingFinished, this, [this] {
    commitTyped(ui.bankEdit, ToneSelection::kFirstBank, ToneSelection::kLastBank, &Editor::setBank);
  });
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
                       *editor_.catalog().param(editor_.catalog().defaultType(), offset),
                       [this, offset](int value) { editor_.setParameter(offset, value); });
  }
  ValueEntry::attach(ui.sourcePanSlider, readouts->sourcePan(), sourcePanSetting(),
                     [this](int pan) { editor_.setSourcePan(pan); });
}

// ---- start-up and shutdown ------------------------------------------------

std::string MainWindow::loadSettings() {
  std::string loadError;
  if (!deps_.settingsPath.empty()) {
    SettingsStore::LoadResult loaded = SettingsStore::load(deps_.settingsPath);
    settingsFile_ = std::move(loaded.ini);
    loadError = std::move(loaded.error);
  }
  settings_.load(settingsFile_);
  return loadError;
}

void MainWindow::startUp(const std::string& loadError) {
  applySavedGeometry(settings_.editor.window);
  editor_.startUp(settings_.editor, loadError, deps_.deviceOverride, settings_.session);
  // The restored tone and its name from the first frame.
  toneChanged();
}

void MainWindow::applySavedGeometry(WindowGeometry g) {
  // A window wholly outside every screen (a monitor since unplugged)
  // could never be reached again: fall back to the default place.
  const QRect wanted(g.left, g.top, std::max(g.width, 1), std::max(g.height, 1));
  bool visible = false;
  for (const QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(wanted)) visible = true;
  if (!visible && !QGuiApplication::screens().isEmpty()) g = WindowGeometry{};
  resize(g.width, g.height);
  move(g.left, g.top);
}

void MainWindow::closeUnattended() {
  unattended_ = true;
  if (deps_.dismissMessages) deps_.dismissMessages();
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  shutDown();
}

void MainWindow::shutDown() {
  if (closing_) return;
  closing_ = true;
  // The room the library panel took is the panel's, not the user's.
  const WindowGeometry geometry{height(), width() - libraryPanel->windowGrowth(), y(), x()};
  editor_.shutDown([this, geometry] { return saveSettings(geometry); });
}

std::string MainWindow::saveSettings(WindowGeometry geometry) {
  settings_.editor.window = geometry;
  editor_.storeSettings(settings_.editor);
  editor_.storeSession(settings_.session);
  settings_.learn.bindings = editor_.input().learnedControllers();
  settings_.save(settingsFile_);
  if (deps_.settingsPath.empty()) return {};
  return SettingsStore::save(deps_.settingsPath, settingsFile_);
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
  partRow->showState();
  typeList->showState();
  controllerRow->showState();
  soundActions->refresh();
}

void MainWindow::showEffectPage() {
  const EffectType& type = editor_.effectType();
  ui.assignButton->setText(QString::fromStdString(type.name));
  const bool designed = type.code == editor_.catalog().defaultType().code;
  for (QGroupBox* group : {ui.od1Group, ui.od2Group, ui.effectGroup}) group->setVisible(designed);
  if (effectPage && (designed || effectPage->typeCode() != type.code)) {
    // A slider of the old page may be the one dispatching this change.
    effectPage->hide();
    effectPage->deleteLater();
    effectPage = nullptr;
  }
  if (designed) return;
  if (!effectPage) {
    effectPage = new EffectPage(editor_, type, this);
    effectPage->move(effectPage->height() > kDesignedPageHeight ? kTallEffectPageAt : kEffectPageAt);
    effectPage->show();
  }
  effectPage->showSound(editor_.sound());
}

void MainWindow::devicesChanged() {
  ui.deviceList->clear();
  for (const auto& name : editor_.devices().names) ui.deviceList->addItem(fromBytes(name));
  ui.deviceList->setCurrentIndex(editor_.selectedDevice().value);
  inputRow->showInputs();
}

void MainWindow::connectionChanged() {
  connectionStatus->setText(fromBytes(editor_.connectionStatus()));
}

void MainWindow::readBackChanged() { inputRow->showReadBack(); }

void MainWindow::shutDownDone() {
  if (deps_.onShutdownDone) deps_.onShutdownDone();
}

// ---- what the user does ---------------------------------------------------------

void MainWindow::onAssignToggled(bool on) { editor_.setAssigned(on); }

void MainWindow::onDeviceChosen(int listPosition) { editor_.switchDevice(ListPosition{listPosition}); }

void MainWindow::onMuseClicked() {
  const std::string text = editor_.museText();
  QGuiApplication::clipboard()->setText(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  flashStatus(tr("Copied"));
}

void MainWindow::flashStatus(const QString& text) {
  connectionStatus->setText(text);
  QTimer::singleShot(kFlashMs, connectionStatus, [this] { connectionChanged(); });
}

}  // namespace gsod
