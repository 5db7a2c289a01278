#include "app/MessageBox.h"

#include "app/NameDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace gsod {

namespace {

const QString kBoxTitle = QStringLiteral("gs-od-editor");

}  // namespace

void showMessageBox(QWidget* parent, const QString& text, std::function<void()> closed) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, kBoxTitle, text,
                              QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)](int) {
    if (closed) closed();
  });
  box->open();
}

void dismissMessageBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->objectName() == QStringLiteral("MessageBox") && box->isVisible())
      box->done(QMessageBox::Ok);
  }
}

bool askYesNoBox(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, kBoxTitle, question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

UnsavedAnswer askUnsavedBox(QWidget* parent, const QString& question) {
  switch (QMessageBox::question(parent, kBoxTitle, question,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save)) {
    case QMessageBox::Save:
      return UnsavedAnswer::Save;
    case QMessageBox::Discard:
      return UnsavedAnswer::Discard;
    default:
      return UnsavedAnswer::Cancel;
  }
}

std::optional<QString> askTextDialog(QWidget* parent, const QString& title, const QString& label,
                                     const QString& suggested, const TextProblem& problem) {
  NameDialog dialog(parent, title, label, suggested, problem);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.edit->text();
}

}  // namespace gsod
