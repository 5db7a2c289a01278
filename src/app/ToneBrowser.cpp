#include "app/ToneBrowser.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "tone/ToneTable.h"

namespace gsod {

namespace {

constexpr int kProgramRole = Qt::UserRole;
constexpr int kBankRole = Qt::UserRole + 1;
constexpr QSize kSize{320, 420};

}  // namespace

ToneBrowser::ToneBrowser(int toneMap, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("toneBrowser"));
  setWindowTitle(tr("Tones"));
  resize(kSize);
  filterEdit = new QLineEdit(this);
  filterEdit->setObjectName(QStringLiteral("toneFilter"));
  filterEdit->setPlaceholderText(tr("Filter by name or program number"));
  filterEdit->setClearButtonEnabled(true);
  list = new QListWidget(this);
  list->setObjectName(QStringLiteral("toneList"));
  for (const ToneEntry& entry : ToneTable::entries()) {
    if (entry.column != toneMap) continue;
    auto* item = new QListWidgetItem(QStringLiteral("%1  %2-%3")
                                         .arg(QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size())))
                                         .arg(entry.program)
                                         .arg(entry.bank));
    item->setData(kProgramRole, entry.program);
    item->setData(kBankRole, entry.bank);
    list->addItem(item);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filterEdit);
  layout->addWidget(list);
  connect(filterEdit, &QLineEdit::textChanged, this, &ToneBrowser::applyFilter);
  connect(list, &QListWidget::itemActivated, this, &ToneBrowser::pick);
  // Up, Down and Return in the filter move through and pick from the list.
  filterEdit->installEventFilter(this);
  applyFilter({});
}

void ToneBrowser::applyFilter(const QString& text) {
  const QString wanted = text.trimmed();
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool shown = wanted.isEmpty() || item->text().section(QStringLiteral("  "), 0, 0).contains(wanted, Qt::CaseInsensitive) ||
                       QString::number(item->data(kProgramRole).toInt()).startsWith(wanted);
    item->setHidden(!shown);
    if (shown && !first) first = item;
  }
  list->setCurrentItem(first);
}

bool ToneBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filterEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      QCoreApplication::sendEvent(list, event);
      return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
      pick(list->currentItem());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ToneBrowser::pick(QListWidgetItem* item) {
  if (!item || item->isHidden()) return;
  emit tonePicked(item->data(kProgramRole).toInt(), item->data(kBankRole).toInt());
  accept();
}

}  // namespace gsod
