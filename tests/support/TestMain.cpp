// Entry point of every test program: a headless widget application, private HOME and XDG folders,
// and dialogs that record instead of blocking.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/LayerHooks.h"
#include "bridge/iTunesAccessManager.h"
#include "platform/Bundle.h"
#include "platform/Dialogs.h"
#include "support/TestEnvironment.h"

namespace {

// A test that quits an application object leaves the dialogs in their quitting state; the next
// test starts with them recording again.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Dialogs::SetQuitting(false);
    // A browser with no rows asks for the player to be started. A real player started from a test
    // would outlive it and keep its output open; a test that wants launches installs its own.
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  TestEnvironment::PointUserFoldersAt(home.path());
  QApplication app(argc, argv);
  TestEnvironment::InstallDialogRecorder();
  // The hooks by which lower layers reach the application, as the application installs them.
  LayerHooks::Install();
  // Test programs live outside the bundle: read the resources and executables the build laid out.
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  return RUN_ALL_TESTS();
}
