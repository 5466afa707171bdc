#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Widgets need a QApplication, and gtest_discover_tests runs this binary at build time,
// where there may be no display: default to the offscreen platform.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
