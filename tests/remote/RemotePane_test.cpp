// The web remote's part of the window: it is the keys' target while it lives, its actions reach
// the window's browser, keyboard and player bar, and the player's keys lock in a kiosk.
#include <gtest/gtest.h>

#include <memory>

#include "core/Preferences.h"
#include "core/ShellState.h"
#include "remote/FakeRemoteWindow.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemotePane.h"
#include "remote/RemoteSupport.h"

namespace {

class RemotePaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeRemoteWindow>();
    window = fake.get();
    pane = std::make_unique<RemotePane>(std::move(fake));
  }
  void TearDown() override { pane.reset(); }

  FakeRemoteWindow* window = nullptr;
  std::unique_ptr<RemotePane> pane;
};

TEST_F(RemotePaneTest, ThePaneIsTheKeysTargetWhileItLivesAndItsActionsReachTheWindow) {
  EXPECT_EQ(RemoteSupport::Target, pane.get());
  RemoteKeyRouter::HandleAction(QStringLiteral("menu_start"), *pane);  // the browser opens
  EXPECT_TRUE(pane->BrowserVisible());
  window->focusOnKeyboard = true;
  EXPECT_TRUE(pane->FocusOnKeyboard());
  pane->KeyboardMove(QStringLiteral("up"));
  pane->KeyboardClick();
  EXPECT_TRUE(pane->PlayerKey(QStringLiteral("play")));
  EXPECT_EQ(window->calls, (QStringList{"toggle(1)", "move(up)", "click", "player(play)"}));
  pane.reset();
  EXPECT_EQ(RemoteSupport::Target, nullptr);
}

TEST_F(RemotePaneTest, PlayerKeysAreLockedOnlyInAKioskWithoutPlaybackControl) {
  const bool savedAllow = Preferences::KioskAllowControl;
  struct Case {
    bool kiosk, allow, locked;
  };
  for (const Case c :
       {Case{false, false, false}, Case{false, true, false}, Case{true, true, false}, Case{true, false, true}}) {
    ShellState::KioskMode = c.kiosk;
    Preferences::KioskAllowControl = c.allow;
    EXPECT_EQ(pane->PlayerKeysLocked(), c.locked) << c.kiosk << c.allow;
  }
  ShellState::KioskMode = false;
  Preferences::KioskAllowControl = savedAllow;
}

}  // namespace
