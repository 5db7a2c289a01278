#include "app/ControllerMenu.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

#include "editor/EditorInput.h"

namespace gsod {

void ControllerMenu::attach(QScrollBar* slider, EditorInput& input, std::uint8_t offset) {
  slider->installEventFilter(new ControllerMenu(slider, input, offset));
}

ControllerMenu::ControllerMenu(QScrollBar* slider, EditorInput& input, std::uint8_t offset)
    : QObject(slider), slider_(slider), input_(input), offset_(offset) {}

bool ControllerMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != slider_) return false;
  if (event->type() == QEvent::ContextMenu) {
    showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  if (event->type() == QEvent::ToolTip) {
    const QString text = toolTip();
    if (text.isEmpty()) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, slider_);
    return true;
  }
  return false;
}

void ControllerMenu::showMenu(const QPoint& globalPos) {
  QMenu menu(slider_);
  const bool learning = input_.learning(offset_);
  QAction* learn = menu.addAction(learning ? tr("Cancel learning") : tr("Learn controller"));
  learn->setObjectName(QStringLiteral("learnAction"));
  learn->setEnabled(input_.hasService());
  QAction* forget = menu.addAction(tr("Forget controller"));
  forget->setEnabled(input_.controllerFor(offset_).has_value());
  QAction* chosen = menu.exec(globalPos);
  if (chosen == learn && learning) input_.cancelLearning();
  else if (chosen == learn) input_.startLearning(offset_);
  else if (chosen == forget) input_.forgetController(offset_);
}

QString ControllerMenu::toolTip() const {
  const QString own = slider_->toolTip();
  const std::optional<LearnedController> bound = input_.controllerFor(offset_);
  if (!bound) return own;
  const QString controller = tr("Controlled by CC %1 on channel %2")
                                 .arg(bound->controller)
                                 .arg(bound->channel + 1);
  return own.isEmpty() ? controller : own + QLatin1Char('\n') + controller;
}

}  // namespace gsod
