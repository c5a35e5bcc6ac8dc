#include "support/TestProgram.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/Bundle.h"
#include "platform/Dialogs.h"
#include "platform/ScriptRunner.h"
#include "platform/WorkerPools.h"
#include "support/FolderSnapshot.h"
#include "support/TestEnvironment.h"

namespace {

// A test that quits an application object leaves the dialogs in their quitting state; the next
// test starts with them recording again. The program's tests share one private HOME, which each
// test leaves as it found it: a test finds it as it would run alone (as ctest runs each), and a
// file one test leaves is never what a later one reads.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
 public:
  ResetBetweenTests(const QString& home, std::function<void()> more)
      : home_(home, {QStringLiteral("runtime")}), more_(std::move(more)) {}

 private:
  void OnTestStart(const ::testing::TestInfo&) override {
    home_.Take();
    Dialogs::SetQuitting(false);
    // A player an earlier test started is not one this test's requests wait for.
    ScriptRunner::ExpectPlayerStart(0);
    if (more_) more_();
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    for (const QString& path : home_.PutBack()) {
      std::fprintf(stderr, "%s.%s left %s, which could not be taken away\n", test.test_suite_name(), test.name(),
                   qPrintable(path));
    }
  }
  FolderSnapshot home_;
  std::function<void()> more_;
};

}  // namespace

namespace TestProgram {

int Run(int argc, char** argv, const Wiring& wiring) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  TestEnvironment::PointUserFoldersAt(home.path());
  QApplication app(argc, argv);
  TestEnvironment::InstallDialogRecorder();
  if (wiring.install) wiring.install();
  // Test programs live outside the bundle: read the resources and executables the build laid out.
  Bundle::SetResourcesFolderOverride(TestEnvironment::BundleResourcesFolder());
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests(home.path(), wiring.beforeEachTest));
  const int result = RUN_ALL_TESTS();
  if (wiring.afterAllTests) wiring.afterAllTests();
  // As the program does at its end: the program's pools live on past the application object, and a
  // worker still saving or decoding then would work with a toolkit already gone.
  WorkerPools::WaitForDone();
  return result;
}

}  // namespace TestProgram
