#pragma once
#include <QApplication>
#include <cstdlib>

#include "app/JapaneseFont.h"

namespace gsod::bench {

// Whether a bench renders Japanese as the program does, with its font
// substitutions.
enum class BenchFonts { QtDefaults, Program };

// A bench's application: on the display when one is set (Xvfb), else on
// Qt's offscreen platform, and running on while no window shows.
class BenchApplication : public QApplication {
 public:
  BenchApplication(int& argc, char** argv, BenchFonts fonts = BenchFonts::QtDefaults)
      : QApplication(withPlatformChosen(argc), argv) {
    setQuitOnLastWindowClosed(false);
    if (fonts == BenchFonts::Program) installJapaneseFontSubstitutions();
  }

 private:
  static int& withPlatformChosen(int& argc) {
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return argc;
  }
};

}  // namespace gsod::bench
