#include <QApplication>
#include <gtest/gtest.h>

// Widget tests share one QApplication. They run on the offscreen platform
// unless told otherwise (test discovery runs them without ctest's env).
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
