#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <array>

#include "midi/PacingProfile.h"

namespace gsod {

// The custom pacing's waits, one box each in milliseconds, grouped into
// those of every send and those of a device switch; each box's tooltip
// says what it waits for. OK leaves the shown waits in waits(); the
// caller applies them.
class PacingDialog : public QDialog {
  Q_OBJECT
 public:
  // One box per wait of PacingProfile.
  static constexpr std::size_t kWaitCount = 8;

  PacingDialog(const PacingProfile& start, QWidget* parent);

  QDialogButtonBox* buttons = nullptr;

  // The box of one wait, e.g. waitEdit(&PacingProfile::afterFixedMs).
  QSpinBox* waitEdit(int PacingProfile::*wait) const;
  // The waits the boxes show.
  PacingProfile waits() const;

 private:
  std::array<QSpinBox*, kWaitCount> edits_{};
};

}  // namespace gsod
