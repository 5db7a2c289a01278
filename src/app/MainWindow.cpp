#include "app/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "settings/SettingsStore.h"
#include "effect/EffectParameters.h"
#include "export/MuseText.h"
#include "midi/DeviceChoice.h"
#include "midi/PortMessages.h"
#include "tone/ToneTable.h"

namespace gsod {

namespace {
constexpr int kDefaultHeight = 700;
constexpr int kDefaultWidth = 820;
constexpr int kDefaultTop = 159;
constexpr int kDefaultLeft = 193;
constexpr int kNoteOnVelocity = 100;

QString fromBytes(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

MainWindow::MainWindow(MainWindowDeps deps, QWidget* parent)
    : QWidget(parent),
      deps_(std::move(deps)),
      port_(*deps_.service, *deps_.queue, state),
      playKeys_(state.CurrentNote, state.KeyHeld) {
  ui.setupUi(this);
  deps_.queue->onMessage = [this](const std::string& text) {
    if (unattended_) {
      std::fprintf(stderr, "gs-od-editor: %s\n", text.c_str());
      deps_.queue->messageClosed();
      return;
    }
    QWidget* parent = isVisible() ? this : nullptr;
    deps_.showMessage(parent, fromBytes(text), [q = deps_.queue] { q->messageClosed(); });
  };
  // Key preview: see every key event of this window before the focused
  // control, without consuming it.
  qApp->installEventFilter(this);
  FormCreate();
  connectHandlers();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  deps_.queue->onMessage = nullptr;
}

void MainWindow::connectHandlers() {
  connect(ui.Edit2, &QLineEdit::textChanged, this, &MainWindow::Edit2Change);
  connect(ui.Edit3, &QLineEdit::textChanged, this, &MainWindow::Edit3Change);
  connect(ui.ComboBox1, &QComboBox::activated, this, &MainWindow::ComboBox1Change);
  connect(ui.ComboBox2, &QComboBox::activated, this, &MainWindow::ComboBox2Change);
  connect(ui.SpeedButton1, &QToolButton::clicked, this, &MainWindow::SpeedButton1Click);
  connect(ui.Button1, &QPushButton::clicked, this, &MainWindow::Button1Click);
  using Slot = void (MainWindow::*)();
  static constexpr std::array<Slot, 17> kBarHandlers{
      &MainWindow::ScrollBar1Change,  &MainWindow::ScrollBar2Change,  &MainWindow::ScrollBar3Change,
      &MainWindow::ScrollBar4Change,  &MainWindow::ScrollBar5Change,  &MainWindow::ScrollBar6Change,
      &MainWindow::ScrollBar7Change,  &MainWindow::ScrollBar8Change,  &MainWindow::ScrollBar9Change,
      &MainWindow::ScrollBar10Change, &MainWindow::ScrollBar11Change, &MainWindow::ScrollBar12Change,
      &MainWindow::ScrollBar13Change, &MainWindow::ScrollBar14Change, &MainWindow::ScrollBar15Change,
      &MainWindow::ScrollBar16Change, &MainWindow::ScrollBar17Change};
  const auto bars = ui.scrollBars();
  for (std::size_t i = 0; i < bars.size(); ++i)
    connect(bars[i], &QScrollBar::valueChanged, this, kBarHandlers[i]);
}

// ---- start-up and shutdown ------------------------------------------------

void MainWindow::FormCreate() {
  // One enumeration serves the check and the count: a second one would
  // cost another round of every MIDI API's port query.
  const unsigned count = port_.deviceCount();
  if (count == 0) port_.ShowMessage(noDeviceMessage());
  state.DeviceCount = static_cast<int>(count);
  InitToneNames();

  if (!deps_.settingsPath.empty()) {
    SettingsStore::LoadResult loaded = SettingsStore::load(deps_.settingsPath);
    SettingsFile = std::move(loaded.ini);
    if (!loaded.error.empty()) port_.ShowMessage(loaded.error);
  }
  applySavedGeometry();
  state.DeviceId = SettingsFile.ReadInteger("Dev", "Dev_num", 0);
  const std::string savedName = SettingsFile.ReadString("dev", "gakki", "none");
  // The table has columns 0..4 and controller 32 takes 0..127: hold the
  // saved map to the nearest usable column.
  state.ToneMap = std::clamp(SettingsFile.ReadInteger("dev", "map", 4), 0, 4);

  deviceNames_ = port_.FillDeviceList();
  const std::vector<std::string>& names = deviceNames_;
  ui.ComboBox1->clear();
  for (const auto& n : names) ui.ComboBox1->addItem(fromBytes(n));
  // A port named on the command line stands where the saved one would.
  const int namedPosition = deps_.deviceOverride
      ? static_cast<int>(std::find(names.begin(), names.end(), *deps_.deviceOverride) - names.begin())
      : state.DeviceId;
  const DeviceChoice choice =
      chooseStartupDevice(namedPosition, deps_.deviceOverride.value_or(savedName), names,
                          state.DeviceIds, state.DeviceCount);
  ui.ComboBox1->setCurrentIndex(choice.selected);
  state.DeviceId = choice.deviceId;

  port_.OpenMidiOut(nullptr, [](MidiResult r) { return startupOpenMessage(r); });
  port_.SendFixedMessage(GsFixed::GsReset, 100);
  // The start values are in place before any handler can run.
  state.CurrentNote = 60;
  state.CurrentBank = 0;
  state.CurrentProgram = 1;
  state.SourcePan = 64;
  state.KeyHeld.fill(0);
  port_.SendFixedMessage(GsFixed::EfxType, 100);
}

void MainWindow::applySavedGeometry() {
  int height = SettingsFile.ReadInteger("window", "height", kDefaultHeight);
  int width = SettingsFile.ReadInteger("window", "width", kDefaultWidth);
  int top = SettingsFile.ReadInteger("window", "top", kDefaultTop);
  int left = SettingsFile.ReadInteger("window", "left", kDefaultLeft);
  // A window wholly outside every screen (a monitor since unplugged)
  // could never be reached again: fall back to the default place.
  const QRect wanted(left, top, std::max(width, 1), std::max(height, 1));
  bool visible = false;
  for (const QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(wanted)) visible = true;
  if (!visible && !QGuiApplication::screens().isEmpty()) {
    height = kDefaultHeight;
    width = kDefaultWidth;
    top = kDefaultTop;
    left = kDefaultLeft;
  }
  resize(width, height);
  move(left, top);
}

void MainWindow::closeUnattended() {
  unattended_ = true;
  if (deps_.dismissMessages) deps_.dismissMessages();
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closing_) return;
  FormClose();
}

void MainWindow::FormClose() {
  if (closing_) return;
  closing_ = true;
  runPlayActions(playKeys_.releaseHeld());
  const int height = this->height(), width = this->width(), top = y(), left = x();
  port_.SendFixedMessage(GsFixed::EfxAssignOff, 100);
  port_.Close();
  deps_.queue->enqueue([this, height, width, top, left]() -> SendQueue::StepResult {
    writeSettings(height, width, top, left);
    if (deps_.settingsPath.empty()) return {};
    return {0, false, SettingsStore::save(deps_.settingsPath, SettingsFile)};
  });
  port_.Run([this] {
    if (deps_.onShutdownDone) deps_.onShutdownDone();
  });
}

void MainWindow::writeSettings(int height, int width, int top, int left) {
  SettingsFile.WriteInteger("window", "Height", height);
  SettingsFile.WriteInteger("window", "Width", width);
  SettingsFile.WriteInteger("window", "Top", top);
  SettingsFile.WriteInteger("window", "Left", left);
  SettingsFile.WriteInteger("dev", "dev_num", state.DeviceId);
  const int selected = ui.ComboBox1->currentIndex();
  SettingsFile.WriteString("dev", "gakki",
                           selected >= 0 && selected < static_cast<int>(deviceNames_.size())
                               ? deviceNames_[static_cast<std::size_t>(selected)]
                               : std::string());
  SettingsFile.WriteInteger("dev", "map", state.ToneMap);
}

// ---- effect editor --------------------------------------------------------

void MainWindow::effectChanged(int index) {
  const int position = ui.scrollBars()[static_cast<std::size_t>(index)]->value();
  const auto message = buildParamMessage(index, position);
  std::copy(message.begin(), message.end(), state.ParamMessage.begin());
  state.ParamChecksum = message[9];
  // One waiting message per slider: a newer position replaces it.
  port_.SendCheckedBlock(std::vector<std::uint8_t>(message.begin(), message.end()), 0,
                         "ScrollBar" + std::to_string(index + 1));
}

void MainWindow::SpeedButton1Click(bool down) {
  port_.SendFixedMessage(down ? GsFixed::EfxAssignOn : GsFixed::EfxAssignOff, 100);
}

// ---- tone selection -------------------------------------------------------

void MainWindow::SendToneSelection() {
  ui.Edit1->setText(
      fromBytes(ToneTable::name(state.CurrentProgram, state.CurrentBank, state.ToneMap)));
  port_.SendShortMessage(0xB0, 0x0A, static_cast<std::uint32_t>(state.SourcePan));
  port_.SendShortMessage(0xB0, 0x20, static_cast<std::uint32_t>(state.ToneMap));
  port_.SendShortMessage(0xB0, 0x00, static_cast<std::uint32_t>(state.CurrentBank));
  port_.SendShortMessage(0xC0, static_cast<std::uint32_t>(state.CurrentProgram - 1), 0);
}

void MainWindow::Edit2Change() {
  {
    const QSignalBlocker block(ui.Edit2);
    if (ui.Edit2->text() == "129") ui.Edit2->setText("1");
    if (ui.Edit2->text() == "0") ui.Edit2->setText("128");
  }
  state.CurrentProgram = ui.Edit2->text().toInt();
  SendToneSelection();
}

void MainWindow::Edit3Change() {
  {
    const QSignalBlocker block(ui.Edit3);
    if (ui.Edit3->text() == "128") ui.Edit3->setText("0");
    if (ui.Edit3->text() == "-1") ui.Edit3->setText("127");
  }
  state.CurrentBank = ui.Edit3->text().toInt();
  SendToneSelection();
}

void MainWindow::ComboBox2Change(int index) {
  static constexpr std::array<int, 4> kMapOfItem{4, 3, 2, 1};
  if (index >= 0 && index < 4) state.ToneMap = kMapOfItem[static_cast<std::size_t>(index)];
  SendToneSelection();
}

void MainWindow::ScrollBar17Change() {
  state.SourcePan = ui.ScrollBar17->value();
  SendToneSelection();
}

// ---- device switch --------------------------------------------------------

void MainWindow::ComboBox1Change(int index) {
  port_.SendShortMessage(0xB9, 0x78, 0x00);
  port_.Close();
  port_.Run([this, index] {
    state.DeviceId = (index >= 0 && index < static_cast<int>(state.DeviceIds.size()))
                         ? state.DeviceIds[static_cast<std::size_t>(index)]
                         : 0;
  });
  port_.OpenMidiOut([this](MidiResult r) { state.LastMidiResult = code(r); },
                    [](MidiResult) { return switchOpenMessage(); });
  port_.Reset();
  port_.SendFixedMessage(GsFixed::GsReset, 200);
  // The switch block keeps its waits around the send but sends nothing:
  // 22 zero bytes are no MIDI message, and a module would read them as
  // running-status data of the last channel message.
  port_.Wait(300);
  port_.Wait(1000);
  port_.SendFixedMessage(GsFixed::EfxType, 100);
  port_.SendFixedMessage(ui.SpeedButton1->isChecked() ? GsFixed::EfxAssignOn
                                                       : GsFixed::EfxAssignOff,
                         100);
  SendToneSelection();
}

// ---- keyboard play --------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    // Only the first delivery of an event: propagation to parents passes
    // through this filter again.
    const bool first = focus ? w == focus : w == this;
    if (first && w->window() == this && !closing_) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (type == QEvent::KeyPress) FormKeyDown(key);
      else FormKeyUp(key);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::FormKeyDown(QKeyEvent* event) {
  runPlayActions(playKeys_.keyDown(event->key(), event->isAutoRepeat()));
}

void MainWindow::FormKeyUp(QKeyEvent* event) {
  runPlayActions(playKeys_.keyUp(event->key(), event->isAutoRepeat()));
}

void MainWindow::changeEvent(QEvent* event) {
  // A key released while another window has the focus never reaches us:
  // end the notes of the keys still held.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    runPlayActions(playKeys_.releaseHeld());
  QWidget::changeEvent(event);
}

void MainWindow::runPlayActions(const std::vector<PlayKeyAction>& actions) {
  for (const PlayKeyAction& a : actions) {
    switch (a.kind) {
      case PlayKeyAction::Kind::SendToneSelection: SendToneSelection(); break;
      case PlayKeyAction::Kind::NoteOn:
        port_.SendShortMessage(0x90, static_cast<std::uint32_t>(a.note), kNoteOnVelocity);
        break;
      case PlayKeyAction::Kind::NoteOff:
        port_.SendShortMessage(0x80, static_cast<std::uint32_t>(a.note), 0x7F);
        break;
    }
  }
}

void MainWindow::SendNoteOff() {
  port_.SendShortMessage(0x80, static_cast<std::uint32_t>(state.CurrentNote - 12), 0x7F);
}

// ---- export ---------------------------------------------------------------

void MainWindow::Button1Click() {
  std::array<int, 16> positions{};
  const auto bars = ui.scrollBars();
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = bars[i]->value();
  const std::string text = buildMuseText(positions);
  QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(),
                                                            static_cast<qsizetype>(text.size())));
}

}  // namespace gsod
