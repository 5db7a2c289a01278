#include "app/PacingDialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/PacingSettings.h"

namespace gsod {

namespace {

enum class WaitGroup { Sending, Switch };

struct WaitRow {
  int PacingProfile::*wait;
  WaitGroup group;
  const char* objectName;
  const char* caption;
  const char* toolTip;
};

constexpr std::array<WaitRow, PacingDialog::kWaitCount> kRows{{
    {&PacingProfile::afterFixedMs, WaitGroup::Sending, "afterFixedEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "After type or assign"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "After the effect type or an effect assign, before the next message; the "
                       "module loads the type's defaults meanwhile")},
    {&PacingProfile::afterResetMs, WaitGroup::Sending, "afterResetEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "After reset"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "After the GS reset sent at start, while the module resets")},
    {&PacingProfile::beforeParameterMs, WaitGroup::Sending, "beforeParameterEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "Before a parameter"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "Before each parameter message; a value moved meanwhile goes out in its "
                       "place")},
    {&PacingProfile::afterParameterMs, WaitGroup::Sending, "afterParameterEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "After a parameter"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "After each parameter message, before the next message")},
    {&PacingProfile::openRetryMs, WaitGroup::Sending, "openRetryEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "Between open attempts"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "Between two attempts to open the MIDI port, before a failure is shown")},
    {&PacingProfile::switchAfterResetMs, WaitGroup::Switch, "switchAfterResetEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "After reset"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "After the GS reset sent to the newly chosen device")},
    {&PacingProfile::switchHoldMs, WaitGroup::Switch, "switchHoldEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "First pause"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "A pause after that reset, before the sound goes out to the new device")},
    {&PacingProfile::switchSettleMs, WaitGroup::Switch, "switchSettleEdit",
     QT_TRANSLATE_NOOP("gsod::PacingDialog", "Second pause"),
     QT_TRANSLATE_NOOP("gsod::PacingDialog",
                       "A further pause after the first, before the sound goes out to the new "
                       "device")},
}};

// The arrows step by ten milliseconds; any wait can be typed.
constexpr int kStepMs = 10;

}  // namespace

PacingDialog::PacingDialog(const PacingProfile& start, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("pacingDialog"));
  setWindowTitle(tr("Custom waits"));
  auto* sending = new QGroupBox(tr("Sending"), this);
  auto* deviceSwitch = new QGroupBox(tr("Device switch"), this);
  auto* sendingForm = new QFormLayout(sending);
  auto* switchForm = new QFormLayout(deviceSwitch);
  std::array<QLabel*, kWaitCount> captions{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const WaitRow& row = kRows[i];
    auto* edit = new QSpinBox(this);
    edit->setObjectName(QString::fromLatin1(row.objectName));
    edit->setRange(0, PacingSettings::kMaxWaitMs);
    edit->setSingleStep(kStepMs);
    edit->setSuffix(tr(" ms"));
    edit->setAccelerated(true);
    edit->setValue(start.*row.wait);
    edit->setToolTip(tr(row.toolTip));
    captions[i] = new QLabel(tr(row.caption), this);
    captions[i]->setBuddy(edit);
    captions[i]->setToolTip(edit->toolTip());
    (row.group == WaitGroup::Sending ? sendingForm : switchForm)->addRow(captions[i], edit);
    edits_[i] = edit;
  }
  // The boxes of both groups line up.
  const auto widest = std::ranges::max(captions, {}, [](QLabel* l) { return l->sizeHint().width(); });
  for (QLabel* caption : captions) caption->setMinimumWidth(widest->sizeHint().width());
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Qt's own words for these would stay English: its translations are not loaded.
  buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sending);
  layout->addWidget(deviceSwitch);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QSpinBox* PacingDialog::waitEdit(int PacingProfile::*wait) const {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].wait == wait) return edits_[i];
  return nullptr;
}

PacingProfile PacingDialog::waits() const {
  PacingProfile shown{};
  for (std::size_t i = 0; i < kRows.size(); ++i) shown.*kRows[i].wait = edits_[i]->value();
  return shown;
}

}  // namespace gsod
