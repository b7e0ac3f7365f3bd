// The main function of the test programs of windows: one QApplication, made before the first
// test and with the windows' default font, gone after the last. Only a run of tests makes it, so
// that listing the tests (as ctest does to find them) needs no display.
#include <gtest/gtest.h>

#include <QApplication>

#include "controls/qt_font.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  QtApplicationEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  void SetUp() override {
    app_ = new QApplication(argc_, argv_);
    QApplication::setFont(hol::DefaultUiFont());
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int& argc_;  // QApplication keeps both for its whole life
  char** argv_;
  QApplication* app_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
