#pragma once
#include <QTimer>
#include <cstdlib>

#include "BenchApplication.h"
#include "BenchWindow.h"
#include "EventLoopProbe.h"

namespace gsod::bench {

// What the drag benches run on: the program's window shown, its fonts
// as the program sets them, the event loop's probe, and the drag's timer,
// precise, with the time between two positions from the first argument
// (8 ms, a mouse move, by default).
class DragBench {
 public:
  DragBench(int& argc, char** argv)
      : stepMs(argc > 1 ? std::atoi(argv[1]) : kMouseMoveMs), app(argc, argv, BenchFonts::Program) {
    program.window.show();
    drag.setTimerType(Qt::PreciseTimer);
  }

  static constexpr int kMouseMoveMs = 8;
  const int stepMs;
  BenchApplication app;
  BenchWindow program;
  EventLoopProbe probe;
  QTimer drag;
};

}  // namespace gsod::bench
