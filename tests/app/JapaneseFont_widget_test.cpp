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
  // The two lists share no name, so pitch is checked as well: IPAGothic is a pass for "MS Gothic"
  // but a failure for "MS PGothic".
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
    // QFont::family() would only give back the name asked for; QFontInfo tells which face was
    // matched.
    const QString resolved = QFontInfo(font).family();
    EXPECT_TRUE(isJapaneseFace(resolved, c.fixedPitch))
        << "resolved to " << resolved.toStdString()
        << " (is fonts-ipafont-gothic installed?)";
    // The captions of the bottom row must be drawn by that face itself.
    const QFontMetrics metrics(font);
    for (QChar ch : QStringLiteral("音源音名")) EXPECT_TRUE(metrics.inFont(ch)) << "U+" << std::hex << static_cast<int>(ch.unicode());
  }
}

// Which face stands in for the designed one, from what a system has.
TEST(JapaneseFont, StandInsInTheOrderOfTheirAge) {
  // The order of `installed` must not matter: "MS UI Gothic" is listed last among the supplemental
  // faces and is still chosen before "Yu Gothic UI" and "Meiryo UI".
  const struct {
    const char* system;
    QStringList installed;
    const char* proportional;
    const char* fixed;
  } cases[] = {
      {"Japanese Windows", {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "MS UI Gothic", "メイリオ", "Meiryo", "Yu Gothic UI"},
       "ＭＳ Ｐゴシック", "ＭＳ ゴシック"},
      {"Windows listing English names", {"MS PGothic", "MS Gothic", "MS UI Gothic", "Meiryo"},
       "MS PGothic", "MS Gothic"},
      {"Windows with the supplemental UI faces only", {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic"},
       "MS UI Gothic", ""},
      {"Windows with Meiryo only", {"Meiryo", "Segoe UI"}, "Meiryo", ""},
      {"English Windows 10", {"Segoe UI", "Yu Gothic", "Yu Gothic UI", "BIZ UDGothic"}, "Yu Gothic UI",
       "BIZ UDGothic"},
      {"Linux with IPA fonts", {"DejaVu Sans", "IPAGothic", "IPAPGothic"}, "IPAPGothic", "IPAGothic"},
      {"Linux with Noto", {"Noto Sans Mono CJK JP", "Noto Sans CJK JP"}, "Noto Sans CJK JP",
       "Noto Sans Mono CJK JP"},
      // Qt's default face and its fallbacks then.
      {"Wine without Japanese faces", {"Tahoma", "Courier New"}, "", ""},
  };
  for (const auto& c : cases) {
    const auto installed = [&c](const QString& family) { return c.installed.contains(family); };
    EXPECT_EQ(japaneseStandIn(installed), QString::fromUtf8(c.proportional)) << c.system;
    EXPECT_EQ(fixedJapaneseStandIn(installed), QString::fromUtf8(c.fixed)) << c.system;
  }
}

}  // namespace
}  // namespace gsod
