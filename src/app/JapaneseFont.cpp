#include "app/JapaneseFont.h"

#include <QFont>
#include <QStringList>

namespace gsod {

void installJapaneseFontSubstitutions() {
  const QStringList proportional{QStringLiteral("IPAPGothic"),
                                 QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("Noto Sans JP")};
  const QStringList fixed{QStringLiteral("IPAGothic"),
                          QStringLiteral("Noto Sans Mono CJK JP")};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportional);
  QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportional);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), fixed);
  QFont::insertSubstitutions(QStringLiteral("MS Gothic"), fixed);
}

}  // namespace gsod
