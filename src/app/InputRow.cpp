#include "app/InputRow.h"

#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace gsod {

namespace {

constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 40;
constexpr int kListWidth = 200;
constexpr int kReadButtonWidth = 120;
constexpr int kProgressWidth = 80;
constexpr int kFollowWidth = 160;
constexpr int kThruListWidth = 120;
// List order of the thru modes.
constexpr std::array<ThruMode, 3> kThruOfListItem{ThruMode::Part, ThruMode::AsIs, ThruMode::Off};

QString thruText(ThruMode mode) {
  switch (mode) {
    case ThruMode::Part: return InputRow::tr("Thru to the part");
    case ThruMode::AsIs: return InputRow::tr("Thru as it is");
    case ThruMode::Off: return InputRow::tr("No thru");
  }
  return {};
}
constexpr int kGap = 8;
constexpr int kLabelEndGap = 4;
// The list's first entry: listen to nothing.
constexpr int kNoneEntry = 0;

}  // namespace

InputRow::InputRow(EditorInput& input, Settings& settings, QWidget* parent)
    : QWidget(parent), input_(input), settings_(settings) {
  setObjectName(QStringLiteral("inputRow"));
  int x = 0;
  auto* label = new QLabel(tr("Input"), this);
  const int labelWidth =
      std::max(kLabelWidth, label->fontMetrics().horizontalAdvance(label->text()) + kLabelEndGap);
  label->setGeometry(x, 0, labelWidth, kRowHeight);
  x += labelWidth;
  inputList = new QComboBox(this);
  inputList->setObjectName(QStringLiteral("inputList"));
  inputList->setToolTip(tr("The MIDI port the program listens to: the module's MIDI OUT to read it "
                           "back, or a keyboard to play through"));
  inputList->setGeometry(x, 0, kListWidth, kRowHeight);
  x += kListWidth + kGap;
  readButton = new QPushButton(this);
  readButton->setObjectName(QStringLiteral("readButton"));
  readButton->setAutoDefault(false);
  readButton->setFocusPolicy(Qt::NoFocus);
  readButton->setToolTip(tr("Read the effect the module holds into the window (Ctrl+Shift+R)"));
  readButton->setGeometry(x, 0, kReadButtonWidth, kRowHeight);
  x += kReadButtonWidth + kGap;
  readProgress = new QProgressBar(this);
  readProgress->setObjectName(QStringLiteral("readProgress"));
  readProgress->setGeometry(x, 0, kProgressWidth, kRowHeight);
  readProgress->setTextVisible(false);
  x += kProgressWidth + kGap;
  followBox = new QCheckBox(tr("Follow effect messages"), this);
  followBox->setObjectName(QStringLiteral("followBox"));
  followBox->setToolTip(
      tr("Effect messages arriving at the input (a sequencer, the module's panel) change the "
         "window, without being sent back"));
  const int followWidth = std::max(
      kFollowWidth, followBox->sizeHint().width());
  followBox->setGeometry(x, 0, followWidth, kRowHeight);
  x += followWidth + kGap;
  thruList = new QComboBox(this);
  thruList->setObjectName(QStringLiteral("thruList"));
  for (ThruMode mode : kThruOfListItem) thruList->addItem(thruText(mode));
  thruList->setToolTip(tr("Where notes, controllers and exclusive messages arriving at the input go: "
                          "to the selected part's channel, on their own channel, or nowhere"));
  thruList->setGeometry(x, 0, kThruListWidth, kRowHeight);
  x += kThruListWidth;
  resize(x, kRowHeight);

  connect(inputList, &QComboBox::activated, this, &InputRow::onInputChosen);
  connect(readButton, &QPushButton::clicked, this, &InputRow::onReadClicked);
  connect(thruList, &QComboBox::activated, this, [this](int listPosition) {
    if (listPosition < 0 || listPosition >= static_cast<int>(kThruOfListItem.size())) return;
    settings_.input.thru = kThruOfListItem[static_cast<std::size_t>(listPosition)];
    input_.setThruMode(settings_.input.thru);
    emit settingsChanged();
  });
  showReadBack();
  connect(followBox, &QCheckBox::toggled, this, [this](bool on) {
    settings_.input.followInput = on;
    input_.setFollow(on);
    emit settingsChanged();
  });
  setEnabled(input_.hasService());
}

void InputRow::apply() {
  input_.setFollow(settings_.input.followInput);
  input_.setThruMode(settings_.input.thru);
  input_.setLearnedControllers(settings_.learn.bindings);
  for (std::size_t i = 0; i < kThruOfListItem.size(); ++i)
    if (kThruOfListItem[i] == settings_.input.thru) thruList->setCurrentIndex(static_cast<int>(i));
  input_.choose(settings_.input.inputName);
  const QSignalBlocker block(followBox);
  followBox->setChecked(settings_.input.followInput);
  showInputs();
}

void InputRow::showInputs() {
  const QSignalBlocker block(inputList);
  inputList->clear();
  inputList->addItem(tr("none"));
  std::vector<std::string> names = input_.names();
  const std::string& chosen = settings_.input.inputName;
  if (!chosen.empty() && std::find(names.begin(), names.end(), chosen) == names.end())
    names.push_back(chosen);
  for (const std::string& name : names) {
    inputList->addItem(QString::fromStdString(name));
    if (name == chosen) inputList->setCurrentIndex(inputList->count() - 1);
  }
}

void InputRow::showReadBack() {
  const bool reading = input_.readingBack();
  readButton->setText(reading ? tr("Cancel reading") : tr("Read from module"));
  const ModuleReader::Progress progress = input_.readBackProgress();
  readProgress->setVisible(reading);
  readProgress->setRange(0, std::max(progress.total, 1));
  readProgress->setValue(progress.answered);
}

void InputRow::onReadClicked() {
  if (input_.readingBack()) input_.cancelReadBack();
  else input_.readBack();
  showReadBack();
}

void InputRow::onInputChosen(int listPosition) {
  settings_.input.inputName =
      listPosition <= kNoneEntry ? std::string{} : inputList->itemText(listPosition).toStdString();
  input_.choose(settings_.input.inputName);
  emit settingsChanged();
}

}  // namespace gsod
