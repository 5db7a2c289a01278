#include "app/ConnectionRow.h"

#include "app/PacingDialog.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace gsod {

namespace {

// List order of the pacing names.
constexpr std::array<PacingKind, 3> kPacingOfListItem{PacingKind::Classic, PacingKind::Module,
                                                      PacingKind::Custom};

// Inside the row, left to right.
constexpr int kRowHeight = 22;
constexpr int kPacingLabelWidth = 40;
constexpr int kPacingListWidth = 84;
constexpr int kDeviceIdLabelWidth = 60;
constexpr int kDeviceIdEditWidth = 46;
constexpr int kMonitorButtonWidth = 90;
constexpr int kOptionsButtonWidth = 40;
constexpr int kGap = 4;
constexpr int kLabelEndGap = 4;

// At least the designed width; a longer translation pushes what follows.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int width) {
  auto* label = new QLabel(text, parent);
  const int needed = label->fontMetrics().horizontalAdvance(text) + kLabelEndGap;
  label->setGeometry(left, 0, std::max(width, needed), kRowHeight);
  return label;
}

// What each pacing waits, and when to pick it.
QString pacingToolTip(PacingKind kind) {
  switch (kind) {
    case PacingKind::Classic:
      return ConnectionRow::tr(
          "The original waits: 300 ms before each parameter, 100 ms after the type, an assign or "
          "the reset. Safe with any module and any interface; send-all takes about 5 s.");
    case PacingKind::Module:
      return ConnectionRow::tr(
          "The module's own limit: 40 ms between exclusive messages, 50 ms after a reset. Fast "
          "and smooth for a module connected directly.");
    case PacingKind::Custom:
      return ConnectionRow::tr(
          "Your own waits: choosing this, again too, opens them for editing; the settings file "
          "keeps them. For a slow MIDI interface or a chain of devices.");
  }
  return {};
}

// The custom item opens a dialog, as its trailing dots say.
QString pacingItemText(PacingKind kind) {
  const QString name = QCoreApplication::translate("PacingProfile", pacingKindName(kind));
  return kind == PacingKind::Custom ? ConnectionRow::tr("%1...", "a list item that opens a dialog").arg(name) : name;
}

}  // namespace

ConnectionRow::ConnectionRow(Editor& editor, Settings& settings, QWidget* parent)
    : QWidget(parent), editor_(editor), settings_(settings) {
  setObjectName(QStringLiteral("connectionRow"));
  int x = 0;
  x += makeLabel(this, tr("Pacing"), x, kPacingLabelWidth)->width();
  pacingList = new QComboBox(this);
  pacingList->setObjectName(QStringLiteral("pacingList"));
  for (PacingKind kind : kPacingOfListItem) {
    pacingList->addItem(pacingItemText(kind));
    pacingList->setItemData(pacingList->count() - 1, pacingToolTip(kind), Qt::ToolTipRole);
  }
  pacingList->setGeometry(x, 0, kPacingListWidth, kRowHeight);
  x += kPacingListWidth + kGap;

  x += makeLabel(this, tr("Device ID"), x, kDeviceIdLabelWidth)->width();
  deviceIdEdit = new QSpinBox(this);
  deviceIdEdit->setObjectName(QStringLiteral("deviceIdEdit"));
  deviceIdEdit->setRange(GsDeviceId::kFirst, GsDeviceId::kLast);
  deviceIdEdit->setValue(GsDeviceId::kFirst);
  deviceIdEdit->setGeometry(x, 0, kDeviceIdEditWidth, kRowHeight);
  x += kDeviceIdEditWidth + kGap;

  monitorButton = new QToolButton(this);
  monitorButton->setObjectName(QStringLiteral("monitorButton"));
  monitorButton->setText(tr("MIDI monitor"));
  monitorButton->setCheckable(true);
  monitorButton->setChecked(settings_.connection.monitorShown);
  const int monitorWidth = std::min(kMonitorButtonWidth, monitorButton->sizeHint().width());
  monitorButton->setGeometry(x, 0, monitorWidth, kRowHeight);
  x += monitorWidth + kLabelEndGap;

  optionsButton = new QToolButton(this);
  optionsButton->setObjectName(QStringLiteral("optionsButton"));
  optionsButton->setText(tr("Options"));
  optionsButton->setToolTip(tr("What the program does to the module on its own"));
  optionsButton->setPopupMode(QToolButton::InstantPopup);
  optionsButton->setMenu(new QMenu(optionsButton));
  // The size hint counts the menu arrow as well as the text.
  const int optionsWidth = std::max(kOptionsButtonWidth, optionsButton->sizeHint().width());
  optionsButton->setGeometry(x, 0, optionsWidth, kRowHeight);
  x += optionsWidth;
  resetOnStartAction = addOption(tr("Reset the module and send the sound at start"),
                                 &ConnectionSettings::resetOnStart);
  effectOffOnQuitAction =
      addOption(tr("Switch the effect off when quitting"), &ConnectionSettings::effectOffOnQuit);
  autoReconnectAction =
      addOption(tr("Reopen a port that comes back"), &ConnectionSettings::autoReconnect);
  resize(x, kRowHeight);

  connect(pacingList, &QComboBox::activated, this, &ConnectionRow::onPacingChosen);
  connect(deviceIdEdit, &QSpinBox::valueChanged, this, &ConnectionRow::onDeviceIdChanged);
  connect(monitorButton, &QToolButton::toggled, this, &ConnectionRow::onMonitorToggled);
}

QAction* ConnectionRow::addOption(const QString& text, bool ConnectionSettings::*setting) {
  QAction* action = optionsButton->menu()->addAction(text);
  action->setCheckable(true);
  connect(action, &QAction::toggled, this, [this, setting](bool on) {
    settings_.connection.*setting = on;
    applyOptions();
    emit settingsChanged();
  });
  return action;
}

void ConnectionRow::applyOptions() {
  editor_.setAutoReconnect(settings_.connection.autoReconnect);
  editor_.setResetOnStart(settings_.connection.resetOnStart);
  editor_.setEffectOffOnQuit(settings_.connection.effectOffOnQuit);
}

void ConnectionRow::apply() {
  editor_.setPacing(settings_.pacing.profile());
  editor_.setModuleDeviceId(settings_.connection.moduleDeviceId);
  applyOptions();
  showSettings();
  emit monitorToggled(settings_.connection.monitorShown);
}

void ConnectionRow::showSettings() {
  const QSignalBlocker blockId(deviceIdEdit);
  const QSignalBlocker blockButton(monitorButton);
  for (auto [action, on] : {std::pair{resetOnStartAction, settings_.connection.resetOnStart},
                            std::pair{effectOffOnQuitAction, settings_.connection.effectOffOnQuit},
                            std::pair{autoReconnectAction, settings_.connection.autoReconnect}}) {
    const QSignalBlocker block(action);
    action->setChecked(on);
  }
  showPacing();
  deviceIdEdit->setValue(settings_.connection.moduleDeviceId.number());
  monitorButton->setChecked(settings_.connection.monitorShown);
}

void ConnectionRow::showPacing() {
  const QSignalBlocker block(pacingList);
  for (std::size_t i = 0; i < kPacingOfListItem.size(); ++i)
    if (kPacingOfListItem[i] == settings_.pacing.kind) pacingList->setCurrentIndex(static_cast<int>(i));
}

void ConnectionRow::onPacingChosen(int listPosition) {
  if (listPosition < 0 || listPosition >= static_cast<int>(kPacingOfListItem.size())) return;
  const PacingKind kind = kPacingOfListItem[static_cast<std::size_t>(listPosition)];
  if (kind == PacingKind::Custom) {
    editCustomPacing();
    return;
  }
  settings_.pacing.kind = kind;
  editor_.setPacing(settings_.pacing.profile());
  emit settingsChanged();
}

void ConnectionRow::editCustomPacing() {
  auto* dialog = new PacingDialog(settings_.pacing.customToEdit(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    settings_.pacing.chooseCustom(dialog->waits());
    editor_.setPacing(settings_.pacing.profile());
    showPacing();
    emit settingsChanged();
  });
  connect(dialog, &QDialog::rejected, this, &ConnectionRow::showPacing);
  dialog->open();
}

void ConnectionRow::onDeviceIdChanged(int deviceId) {
  settings_.connection.moduleDeviceId = GsDeviceId(deviceId);
  editor_.setModuleDeviceId(settings_.connection.moduleDeviceId);
  emit settingsChanged();
}

void ConnectionRow::onMonitorToggled(bool shown) {
  settings_.connection.monitorShown = shown;
  emit monitorToggled(shown);
  emit settingsChanged();
}

}  // namespace gsod
