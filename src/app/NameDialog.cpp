#include "app/NameDialog.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace gsod {

namespace {

constexpr int kMinimumWidth = 320;
// What the window manager's title bar takes beside the title: the icon
// and the buttons, so the title shows whole.
constexpr int kTitleBarRoom = 160;

}  // namespace

NameDialog::NameDialog(QWidget* parent, const QString& title, const QString& label, const QString& suggested,
                       TextProblem problem)
    : QDialog(parent), problem_(std::move(problem)) {
  setObjectName(QStringLiteral("nameDialog"));
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* caption = new QLabel(label, this);
  edit = new QLineEdit(suggested, this);
  edit->setObjectName(QStringLiteral("nameEdit"));
  edit->selectAll();
  caption->setBuddy(edit);
  reason = new QLabel(this);
  reason->setObjectName(QStringLiteral("nameProblem"));
  reason->setWordWrap(true);
  reason->setTextFormat(Qt::PlainText);
  reason->hide();
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(caption);
  layout->addWidget(edit);
  layout->addWidget(reason);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &NameDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &NameDialog::reject);
  // The reason is for what was refused; typing again clears it.
  connect(edit, &QLineEdit::textEdited, reason, &QLabel::hide);
  setMinimumWidth(std::max(kMinimumWidth, QFontMetrics(font()).horizontalAdvance(title) + kTitleBarRoom));
}

void NameDialog::accept() {
  const QString why = problem_ ? problem_(edit->text()) : QString();
  if (why.isEmpty()) {
    QDialog::accept();
    return;
  }
  reason->setText(why);
  reason->show();
  edit->setFocus();
}

}  // namespace gsod
