#include "app/ConnectionRow.h"

#include <QCoreApplication>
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
constexpr int kPacingListWidth = 88;
constexpr int kDeviceIdLabelWidth = 60;
constexpr int kDeviceIdEditWidth = 52;
constexpr int kMonitorButtonWidth = 90;
constexpr int kGap = 8;
constexpr int kLabelEndGap = 4;

// At least the designed width; a longer translation pushes what follows.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int width) {
  auto* label = new QLabel(text, parent);
  const int needed = label->fontMetrics().horizontalAdvance(text) + kLabelEndGap;
  label->setGeometry(left, 0, std::max(width, needed), kRowHeight);
  return label;
}

}  // namespace

ConnectionRow::ConnectionRow(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("connectionRow"));
  int x = 0;
  x += makeLabel(this, tr("Pacing"), x, kPacingLabelWidth)->width();
  pacingList = new QComboBox(this);
  pacingList->setObjectName(QStringLiteral("pacingList"));
  for (PacingKind kind : kPacingOfListItem)
    pacingList->addItem(QCoreApplication::translate("PacingProfile", pacingKindName(kind)));
  pacingList->setGeometry(x, 0, kPacingListWidth, kRowHeight);
  x += kPacingListWidth + kGap;

  x += makeLabel(this, tr("Device ID"), x, kDeviceIdLabelWidth)->width();
  deviceIdEdit = new QSpinBox(this);
  deviceIdEdit->setObjectName(QStringLiteral("deviceIdEdit"));
  deviceIdEdit->setRange(kMinDeviceId, kMaxDeviceId);
  deviceIdEdit->setValue(kMinDeviceId);
  deviceIdEdit->setGeometry(x, 0, kDeviceIdEditWidth, kRowHeight);
  x += kDeviceIdEditWidth + kGap;

  monitorButton = new QToolButton(this);
  monitorButton->setObjectName(QStringLiteral("monitorButton"));
  monitorButton->setText(tr("MIDI monitor"));
  monitorButton->setCheckable(true);
  monitorButton->setChecked(connection_.monitorShown);
  monitorButton->setGeometry(x, 0, kMonitorButtonWidth, kRowHeight);
  x += kMonitorButtonWidth;
  resize(x, kRowHeight);

  connect(pacingList, &QComboBox::activated, this, &ConnectionRow::onPacingChosen);
  connect(deviceIdEdit, &QSpinBox::valueChanged, this, &ConnectionRow::onDeviceIdChanged);
  connect(monitorButton, &QToolButton::toggled, this, &ConnectionRow::onMonitorToggled);
}

void ConnectionRow::load(const IniFile& ini) {
  pacing_.load(ini);
  connection_.load(ini);
  editor_.setPacing(pacing_.profile());
  editor_.setModuleDeviceId(connection_.moduleDeviceId);
  editor_.setAutoReconnect(connection_.autoReconnect);
  showSettings();
  emit monitorToggled(connection_.monitorShown);
}

void ConnectionRow::save(IniFile& ini) const {
  pacing_.save(ini);
  connection_.save(ini);
}

void ConnectionRow::showSettings() {
  const QSignalBlocker blockList(pacingList);
  const QSignalBlocker blockId(deviceIdEdit);
  const QSignalBlocker blockButton(monitorButton);
  for (std::size_t i = 0; i < kPacingOfListItem.size(); ++i)
    if (kPacingOfListItem[i] == pacing_.kind) pacingList->setCurrentIndex(static_cast<int>(i));
  deviceIdEdit->setValue(connection_.moduleDeviceId);
  monitorButton->setChecked(connection_.monitorShown);
}

void ConnectionRow::onPacingChosen(int listPosition) {
  if (listPosition < 0 || listPosition >= static_cast<int>(kPacingOfListItem.size())) return;
  pacing_.kind = kPacingOfListItem[static_cast<std::size_t>(listPosition)];
  editor_.setPacing(pacing_.profile());
}

void ConnectionRow::onDeviceIdChanged(int deviceId) {
  connection_.moduleDeviceId = deviceId;
  editor_.setModuleDeviceId(deviceId);
}

void ConnectionRow::onMonitorToggled(bool shown) {
  connection_.monitorShown = shown;
  emit monitorToggled(shown);
}

}  // namespace gsod
