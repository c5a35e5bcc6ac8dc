// The browser reaches the main window only through the pane the window builds: what it knows of
// the track that plays, the panel, the layout.
#include <gtest/gtest.h>

#include "browser/Browser.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"

#include "BrowserFixture.h"

namespace {

using BrowserMainWindow = BrowserFixture;

// Before the window, while it lives and once it is gone: a late reply after the window has gone
// finds no pane, never the one deleted with it, and acts as with no window at all.
TEST_F(BrowserMainWindow, TheBrowserHasTheWindowsPaneOnlyWhileTheWindowLives) {
  EXPECT_EQ(Browser::Pane(), nullptr);
  EXPECT_TRUE(Browser::CurrentTrackID().isEmpty());

  Window().Playing().sCurrentPlaylistID = "P7";
  Window().Playing().sCurrentTrackID = "T42";
  Window().Playing().sCurrentTrackIndex = "3";
  EXPECT_EQ(Browser::Pane(), &Window()->browserPane());
  EXPECT_EQ(Browser::CurrentPlaylistID(), "P7");
  EXPECT_EQ(Browser::CurrentTrackID(), "T42");
  EXPECT_EQ(Browser::CurrentTrackIndex(), "3");

  mainWindow.reset();
  EXPECT_EQ(Browser::Pane(), nullptr);
  EXPECT_TRUE(Browser::CurrentPlaylistID().isEmpty());
  EXPECT_TRUE(Browser::CurrentTrackID().isEmpty());
  EXPECT_FALSE(Browser::IsVisible());
  Browser::UpdatePath();  // lays out the panel's controls when there is a window
}

}  // namespace
