#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

#include "app/MessageBox.h"

namespace gsod {

// Asks for one line of text (a sound's name). OK offers the text to
// `problem`: a refused one stays in the box, with the reason under it,
// for correction; Cancel leaves.
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  NameDialog(QWidget* parent, const QString& title, const QString& label, const QString& suggested,
             TextProblem problem);

  QLineEdit* edit = nullptr;
  // Why the text was refused; hidden until it is.
  QLabel* reason = nullptr;
  QDialogButtonBox* buttons = nullptr;

  void accept() override;

 private:
  TextProblem problem_;
};

}  // namespace gsod
