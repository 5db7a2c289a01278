#include "app/JapaneseFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <initializer_list>

namespace gsod {

namespace {

const QString kDesigned = QStringLiteral("ＭＳ Ｐゴシック");
const QString kDesignedFixed = QStringLiteral("ＭＳ ゴシック");

// Windows lists its faces under their English names too.
const QStringList kDesignedNames{kDesigned, QStringLiteral("MS PGothic")};
const QStringList kDesignedFixedNames{kDesignedFixed, QStringLiteral("MS Gothic")};

const QStringList kStandIns{
    QStringLiteral("MS UI Gothic"), QStringLiteral("Meiryo UI"),    QStringLiteral("Meiryo"),
    QStringLiteral("Yu Gothic UI"), QStringLiteral("Yu Gothic"),    QStringLiteral("IPAPGothic"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")};
const QStringList kFixedStandIns{QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic"),
                                 QStringLiteral("Noto Sans Mono CJK JP")};

QString firstInstalled(std::initializer_list<const QStringList*> lists,
                       const std::function<bool(const QString&)>& installed) {
  for (const QStringList* list : lists)
    for (const QString& family : *list)
      if (installed(family)) return family;
  return {};
}

void substitute(const QStringList& names, const QString& standIn) {
  // The designed face itself is there: nothing stands in.
  if (standIn.isEmpty() || names.contains(standIn)) return;
  for (const QString& name : names) QFont::insertSubstitution(name, standIn);
}

}  // namespace

QString japaneseStandIn(const std::function<bool(const QString&)>& installed) {
  return firstInstalled({&kDesignedNames, &kStandIns}, installed);
}

QString fixedJapaneseStandIn(const std::function<bool(const QString&)>& installed) {
  return firstInstalled({&kDesignedFixedNames, &kFixedStandIns}, installed);
}

void installJapaneseFontSubstitutions() {
  const auto installed = [](const QString& family) { return QFontDatabase::hasFamily(family); };
  substitute(kDesignedNames, japaneseStandIn(installed));
  substitute(kDesignedFixedNames, fixedJapaneseStandIn(installed));
}

}  // namespace gsod
