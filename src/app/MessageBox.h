#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace gsod {

// A modal box with one text and an OK button that does not block the
// caller: `closed` runs once the user dismisses it.
void showMessageBox(QWidget* parent, const QString& text, std::function<void()> closed);
// Closes every box showMessageBox opened that is still open.
void dismissMessageBoxes();

}  // namespace gsod
