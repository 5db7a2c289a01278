#include "app/EffectTypeList.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace gsod {

EffectTypeList::EffectTypeList(Editor& editor, QWidget* parent)
    : QComboBox(parent), editor_(editor) {
  setObjectName(QStringLiteral("effectTypeList"));
  setToolTip(tr("Effect type: choosing one loads its defaults on the module"));
  setMaxVisibleItems(24);
  auto* items = new QStandardItemModel(this);
  for (const EffectCategory& category : editor.catalog().categories()) {
    if (!category.name.empty()) {
      auto* heading = new QStandardItem(QCoreApplication::translate("EffectData", category.name.c_str()));
      // A heading reads as one and cannot be chosen.
      heading->setFlags(Qt::NoItemFlags);
      QFont bold = font();
      bold.setBold(true);
      heading->setFont(bold);
      items->appendRow(heading);
    }
    for (std::uint16_t code : category.codes) {
      const EffectType& type = *editor.catalog().find(code);
      auto* item = new QStandardItem(QString::fromStdString(type.name));
      item->setData(code, Qt::UserRole);
      item->setToolTip(QString::fromStdString(effectTypeText(code)));
      items->appendRow(item);
    }
  }
  setModel(items);
  showState();
  connect(this, &QComboBox::activated, this, [this](int position) {
    const QVariant code = itemData(position);
    if (code.isValid()) editor_.setEffectType(static_cast<std::uint16_t>(code.toUInt()));
  });
}

int EffectTypeList::positionOf(std::uint16_t code) const { return findData(code); }

void EffectTypeList::showState() {
  const QSignalBlocker block(this);
  setCurrentIndex(positionOf(editor_.sound().type()));
}

}  // namespace gsod
