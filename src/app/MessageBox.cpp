#include "app/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace gsod {

void showMessageBox(QWidget* parent, const QString& text, std::function<void()> closed) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("gs-od-editor"), text,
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

}  // namespace gsod
