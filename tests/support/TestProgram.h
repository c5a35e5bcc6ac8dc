#pragma once
#include <functional>

// The body of every test program's main(): a headless widget application, private HOME and XDG
// folders, dialogs that record instead of blocking, the resources the build laid out. What the
// program installs besides is its own: the application's test programs install the live wiring of
// the layers (TestMain.cpp), the lower layers' ones nothing (LayerTestMain.cpp).
namespace TestProgram {

struct Wiring {
  std::function<void()> install;         // once, before the first test
  std::function<void()> beforeEachTest;  // at the start of every test
  std::function<void()> afterAllTests;   // once, after the last test, while the application object lives
};

int Run(int argc, char** argv, const Wiring& wiring = {});

}  // namespace TestProgram
