/*
 * Checks the helpers that deal with the desktop: choosing a screen, full screen, the cache folder,
 * revealing a file and raising a window. Where a real answer would depend on the machine, a test
 * installs a global override and clears it before it ends, since later tests share it. The
 * settings for full screen are globals too and are left switched off. The cache folder is a real
 * one on disk, and the window test waits on the window system.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

TEST(GlobalModuleSystem, ScreenForWindowTriesTheCentreThenTheCorners) {
  // Two screens side by side that share the edge x = 1000. A window centred exactly there fits
  // both, and the first in the list wins.
  const QList<QRect> two{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
  struct Case {
    const char* name;
    QList<QRect> screens;
    QRect window;
    int expected;
  } cases[] = {
      {"centre on 1, top-left on 0", two, {900, 100, 400, 300}, 1},
      {"only the bottom-left corner on 1",
       {QRect(0, 0, 100, 100), QRect(500, 500, 500, 500)},
       {500, 400, 2000, 100},
       1},
      {"off every screen", two, {5000, 5000, 10, 10}, 0},
      {"centre on the shared edge counts for the first", two, {900, 100, 200, 100}, 0},
      // The centre x is -100.5, truncated toward zero to -100 (rounding down would miss the screen).
      {"centre truncated toward zero", {QRect(500, 500, 10, 10), QRect(-100, 100, 100, 10)}, {-101, 0, 1, 210}, 1},
      {"no screens at all", {}, {0, 0, 10, 10}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        GlobalModule::GetScreenForBounds(c.window.x(), c.window.y(), c.window.width(), c.window.height(), c.screens),
        c.expected)
        << c.name;
  }

  GlobalModule::ScreensOverride = [two] { return two; };
  QWidget w;
  // The centre is (1650, 300), on screen 1. A null window gives -1, unlike a window that is off
  // every screen, which counts for screen 0.
  w.setGeometry(1500, 200, 300, 200);
  EXPECT_EQ(GlobalModule::GetScreenForWindow(&w), 1);
  EXPECT_EQ(GlobalModule::GetScreenForWindow(nullptr), -1);
  GlobalModule::ScreensOverride = nullptr;
  EXPECT_FALSE(GlobalModule::ScreenAvailableAreas().isEmpty());  // the offscreen platform has one screen
}

// Either switch alone is enough, so each is tried with the other off.
TEST(GlobalModuleSystem, FullScreenInKioskModeOrWhenSet) {
  bool& kiosk = ShellState::KioskMode;
  kiosk = false;
  Preferences::Fullscreen = false;
  EXPECT_FALSE(GlobalModule::DisplayFullscreen());
  kiosk = true;
  EXPECT_TRUE(GlobalModule::DisplayFullscreen());
  kiosk = false;
  Preferences::Fullscreen = true;
  EXPECT_TRUE(GlobalModule::DisplayFullscreen());
  Preferences::Fullscreen = false;
  EXPECT_FALSE(GlobalModule::DisplayFullscreen());
}

TEST(GlobalModuleSystem, FixedAnswers) {
  EXPECT_EQ(GlobalModule::GetAnimationFrameDelay(), 16);
  EXPECT_TRUE(GlobalModule::TargetMacOSX105());
  EXPECT_TRUE(GlobalModule::TargetMacOSX107OrLater());
  EXPECT_FALSE(GlobalModule::IsSpeaking(false));
  EXPECT_FALSE(GlobalModule::IsSpeaking(true));
}

TEST(GlobalModuleSystem, CacheFolderIsMadeOnFirstUse) {
  const QString expected =
      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/com.zavri.varnolite";
  // Removing the folder first makes the next call create it, so the check does not depend on
  // earlier runs.
  QDir(expected).removeRecursively();
  EXPECT_EQ(GlobalModule::GetCacheFolder(), expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
  // What the user plays shows in the caches: the folder is the user's alone, and one left open to
  // others (by an earlier version) is closed again.
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // Only the bits for group and others are compared; the owner's own rights are left open.
  EXPECT_EQ(QFile::permissions(expected) & others, QFileDevice::Permissions());
  // The folder now exists but others can read it, so the next call must check the permissions
  // again and not just the existence.
  ASSERT_TRUE(
      QFile::setPermissions(expected, QFile::permissions(expected) | QFileDevice::ReadOther | QFileDevice::ExeOther));
  EXPECT_EQ(GlobalModule::GetCacheFolder(), expected);
  EXPECT_EQ(QFile::permissions(expected) & others, QFileDevice::Permissions());
}

TEST(GlobalModuleSystem, RevealFileHandsTheAbsolutePathToTheFileManager) {
  QStringList revealed;
  GlobalModule::RevealOverride = [&revealed](const QString& path) { revealed << path; };
  const QString folder = QDir::homePath();
  // A full path goes through as it is, a relative one is completed from the current folder, and an
  // empty one is dropped, so three calls leave two entries.
  GlobalModule::RevealFile(folder, true);
  GlobalModule::RevealFile(QStringLiteral("relative/song.mp3"), false);
  GlobalModule::RevealFile(QString(), true);
  GlobalModule::RevealOverride = nullptr;
  EXPECT_EQ(revealed, (QStringList{folder, QDir::current().absoluteFilePath("relative/song.mp3")}));
}

TEST(GlobalModuleSystem, BringForwardActivatesAShownWindow) {
  GlobalModule::BringCurrentProcessForward();  // no window: nothing to do
  QWidget w;
  w.show();
  GlobalModule::BringCurrentProcessForward();
  // Activation arrives later through the event loop, so the test waits up to two seconds for it.
  EXPECT_TRUE(TestEnvironment::WaitUntil([&w] { return QApplication::activeWindow() == &w; }, 2000));
}

}  // namespace
