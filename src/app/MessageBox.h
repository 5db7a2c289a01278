#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace gsod {

// A modal box with one text and an OK button that does not block the
// caller: `closed` runs once the user dismisses it.
void showMessageBox(QWidget* parent, const QString& text, std::function<void()> closed);
// Closes every box showMessageBox opened that is still open.
void dismissMessageBoxes();

// A modal yes/no question; true for yes.
using AskYesNo = std::function<bool(QWidget* parent, const QString& question)>;
bool askYesNoBox(QWidget* parent, const QString& question);

// A modal dialog asking for one line of text, starting from `suggested`;
// nothing when it is cancelled.
using AskText = std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                                     const QString& label, const QString& suggested)>;
std::optional<QString> askTextDialog(QWidget* parent, const QString& title, const QString& label,
                                     const QString& suggested);

}  // namespace gsod
