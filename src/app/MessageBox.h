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

// A modal yes/no question; true for yes. No is the default: each
// question asks before something is lost.
using AskYesNo = std::function<bool(QWidget* parent, const QString& question)>;
bool askYesNoBox(QWidget* parent, const QString& question);

// What to do with unsaved changes before they would be lost.
enum class UnsavedAnswer { Save, Discard, Cancel };
using AskUnsaved = std::function<UnsavedAnswer(QWidget* parent, const QString& question)>;
// Save is the default; Escape cancels.
UnsavedAnswer askUnsavedBox(QWidget* parent, const QString& question);

// Why a typed text cannot be taken; empty when it can.
using TextProblem = std::function<QString(const QString& text)>;
// A modal dialog asking for one line of text, starting from `suggested`;
// a text `problem` refuses stays there with the reason until corrected or
// cancelled; nothing when it is cancelled.
using AskText = std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& label,
                                                     const QString& suggested, const TextProblem& problem)>;
std::optional<QString> askTextDialog(QWidget* parent, const QString& title, const QString& label,
                                     const QString& suggested, const TextProblem& problem);

}  // namespace gsod
