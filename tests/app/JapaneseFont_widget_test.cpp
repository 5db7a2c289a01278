#include "app/JapaneseFont.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace gsod {
namespace {

// What the substitution must land on: a Japanese face that is installed
// (fonts-ipafont-gothic provides the IPA ones).
bool isJapaneseFace(const QString& family, bool fixedPitch) {
  const QStringList proportional{"IPAPGothic", "Noto Sans CJK JP", "Noto Sans JP"};
  const QStringList fixed{"IPAGothic", "Noto Sans Mono CJK JP"};
  return (fixedPitch ? fixed : proportional).contains(family);
}

struct FontCase {
  const char* requested;
  bool fixedPitch;
};

TEST(JapaneseFont, WindowsFacesResolveToInstalledJapaneseFaces) {
  installJapaneseFontSubstitutions();
  for (const FontCase& c : {FontCase{"ＭＳ Ｐゴシック", false}, FontCase{"MS PGothic", false},
                            FontCase{"ＭＳ ゴシック", true}, FontCase{"MS Gothic", true}}) {
    SCOPED_TRACE(c.requested);
    QFont font(QString::fromUtf8(c.requested));
    font.setPixelSize(12);
    const QString resolved = QFontInfo(font).family();
    EXPECT_TRUE(isJapaneseFace(resolved, c.fixedPitch))
        << "resolved to " << resolved.toStdString()
        << " (is fonts-ipafont-gothic installed?)";
    // The captions of the bottom row must be drawn by that face itself.
    const QFontMetrics metrics(font);
    for (QChar ch : QStringLiteral("音源音名")) EXPECT_TRUE(metrics.inFont(ch)) << "U+" << std::hex << static_cast<int>(ch.unicode());
  }
}

}  // namespace
}  // namespace gsod
