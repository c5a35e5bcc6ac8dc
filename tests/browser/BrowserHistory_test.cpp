// The browser's path: levels opened, back and forward from saved states, and the path key.
#include "BrowserFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "browser/BrowserHistorySnapshot.h"

namespace {

class BrowserHistory : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    GivePlaylists(SamplePlaylistReply());
    Browser::Open();
    operations.clear();
  }
  // Opens a level as a row's action does: the pull triple names it, the loader leaves the level
  // shown (its rows go into the history), fills the list and adds the level.
  void OpenLevel(const QString& title, const QString& kind, const QString& target, int rows) {
    Browser::sHistoryPullTitle = title;
    Browser::sHistoryPullKind = kind;
    Browser::sHistoryPullTarget = target;
    Browser::LeaveHistoryLevel();
    list->DeleteAllRows();
    for (int i = 0; i < rows; ++i) list->AddRow(QStringLiteral("%1 row %2").arg(title).arg(i));
    Browser::AddHistory(QString(), QString(), QString());
  }
};

TEST_F(BrowserHistory, OpeningBuildsTheHomeLevelOnceFromTheCachedPlaylists) {
  EXPECT_TRUE(Browser::DidOpen());
  EXPECT_EQ(Browser::iHistoryPosition, 0);
  EXPECT_EQ(Browser::sHistoryTitle, QStringList{"Home"});
  EXPECT_EQ(nav->SearchField, 1);
  EXPECT_EQ(nav->PathList(), QStringList{"Home"});
  EXPECT_EQ(list->rows.Title.front(), "Library");
  Browser::Open();  // a second opening does nothing
  EXPECT_EQ(Browser::HistoryLastIndex(), 0);
  EXPECT_TRUE(operations.isEmpty());
}

TEST_F(BrowserHistory, ANewLevelAfterGoingBackDropsTheForwardLevels) {
  OpenLevel("Artists", "list_art", "", 3);
  OpenLevel("Abba", "art", "T1", 4);
  OpenLevel("Arrival", "alm", "T2", 5);
  EXPECT_EQ(Browser::HistoryLastIndex(), 3);
  Browser::HistoryBack();
  Browser::HistoryBack();
  EXPECT_EQ(Browser::iHistoryPosition, 1);
  EXPECT_EQ(list->ListCount(), 3);  // the Artists level's rows, from its saved state
  EXPECT_EQ(list->rows.Title[0], "Artists row 0");
  EXPECT_EQ(nav->PathList(), (QStringList{"Home", "Artists", "Abba", "Arrival"}));  // forward levels shown
  EXPECT_EQ(nav->iSelected, 1);
  EXPECT_TRUE(Browser::HistoryNext());
  EXPECT_EQ(list->rows.Title[0], "Abba row 0");
  Browser::HistoryBack();
  OpenLevel("Genres", "list_gnr", "", 2);
  EXPECT_EQ(Browser::iHistoryPosition, 2);
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Artists", "Genres"}));
  EXPECT_EQ(Browser::sHistoryKind, (QStringList{"", "list_art", "list_gnr"}));
  EXPECT_EQ(Browser::bHistoryReload.size(), size_t(3));
  EXPECT_EQ(nav->PathList().size(), 3);
  EXPECT_FALSE(Browser::HistoryNext());
  EXPECT_TRUE(operations.isEmpty());  // no level asked the player again
}

// Moving between levels plays the list's transition to its end before the move returns: a slide
// to the left going deeper, to the right going back. A list off the screen changes at once.
TEST_F(BrowserHistory, LevelsSlideLeftGoingDeeperAndRightGoingBackAndOffScreenChangeAtOnce) {
  OpenLevel("Artists", "list_art", "", 3);
  list->resize(300, 200);
  for (const bool shown : {true, false}) {
    list->setVisible(shown);
    for (const bool back : {true, false}) {
      SCOPED_TRACE(std::string(shown ? "on screen, " : "off screen, ") + (back ? "back" : "forward"));
      const qint64 start = Ticks();
      if (back)
        Browser::HistoryBack();
      else
        ASSERT_TRUE(Browser::HistoryNext());
      EXPECT_EQ(list->rows.Title[0], back ? "Library" : "Artists row 0");
      EXPECT_FALSE(list->isAnimating());
      if (shown) {
        EXPECT_GE(Ticks() - start, 15);  // a quarter of a second
        EXPECT_EQ(list->bAnimationSlideLeft, !back);
        EXPECT_FALSE(list->AnimIsFade);
      } else {
        EXPECT_EQ(Ticks(), start);
      }
    }
  }
}

// Each level comes back as it was left, whichever way the user goes: the same rows and every field
// of them, check boxes included, selection, scroll position, scale, messages, alternating rows and
// progress, compared as the bytes of the list's stored form; its rows are loaded again as they are
// drawn.
TEST_F(BrowserHistory, EveryLevelComesBackAsItWasLeftWhicheverWayTheUserGoes) {
  std::vector<QByteArray> left(3);
  left[0] = list->SaveState();
  OpenLevel("Artists", "list_art", "", 50);
  OpenLevel("Abba", "art", "T1", 0);
  list->SetEmptyMessage(QStringLiteral("No albums"));
  list->Progress = 7;
  left[2] = list->SaveState();
  Browser::HistoryBack();
  list->SetListIndex(30, false, false);
  list->SetScrollPosition(12.5);
  list->Scale = 0.8;
  list->AlternatingRows = true;
  list->AutofitRows = true;
  list->SetEmptyMessage(QStringLiteral("Empty"));
  list->EmptyMessageSub = QStringLiteral("below");
  list->Progress = 40;
  list->rows.SubTitle[3] = QStringLiteral("loaded since");
  for (int row = 25; row < 35; ++row) list->rows.Loaded[size_t(row)] = true;
  // Songs of a playlist have check boxes; only the level's own list brings them.
  list->rows.RowChecked[3] = true;
  list->rows.RowChecked[4] = false;
  left[1] = list->SaveState();

  struct Step {
    const char* name;
    std::function<void()> move;
    int level;
  } steps[] = {
      {"home", [] { Browser::HistoryJumpTo(0); }, 0},
      {"forward", [] { Browser::HistoryNext(); }, 1},
      {"forward to the empty level", [] { Browser::HistoryNext(); }, 2},
      {"home from the top", [] { Browser::HistoryJumpTo(0); }, 0},
      {"the top from home", [] { Browser::HistoryJumpTo(2); }, 2},
      {"back", [] { Browser::HistoryBack(); }, 1},
      {"back home", [] { Browser::HistoryBack(); }, 0},
      {"forward again", [] { Browser::HistoryNext(); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.move();
    ASSERT_EQ(Browser::iHistoryPosition, step.level);
    EXPECT_EQ(list->SaveState().toHex(), left[size_t(step.level)].toHex());
    EXPECT_EQ(std::count(list->rows.Loaded.begin(), list->rows.Loaded.end(), true), 0);
    if (step.level == 1) {
      EXPECT_EQ(list->rows.RowChecked[3], true);
      EXPECT_EQ(list->rows.RowChecked[4], false);
      EXPECT_EQ(list->rows.RowChecked[5], std::nullopt);
    }
  }
  EXPECT_TRUE(operations.isEmpty());  // no level asked the player again
}

// A walk that opens levels by itself takes the path first and puts it back when it finds nothing:
// the levels come back as they were, however the walk moved rows between the list and the history.
TEST_F(BrowserHistory, APathPutBackBringsEveryLevelBackAsItWasTaken) {
  std::vector<QByteArray> taken(3);
  taken[0] = list->SaveState();
  OpenLevel("Artists", "list_art", "", 20);
  OpenLevel("Abba", "art", "T1", 5);
  taken[2] = list->SaveState();
  Browser::HistoryBack();
  list->SetListIndex(12, false, false);
  taken[1] = list->SaveState();
  const BrowserHistorySnapshot before = BrowserHistorySnapshot::Take();
  EXPECT_EQ(list->SaveState(), taken[1]);  // the list stays as it is
  // The walk: home, then a level of its own in place of the forward ones.
  Browser::HistoryJumpTo(0);
  OpenLevel("Genres", "list_gnr", "", 4);
  before.Restore();
  EXPECT_EQ(Browser::iHistoryPosition, 1);
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Artists", "Abba"}));
  EXPECT_EQ(list->SaveState().toHex(), taken[1].toHex());
  for (const int level : {0, 2, 1, 0}) {
    SCOPED_TRACE(level);
    Browser::HistoryJumpTo(level);
    EXPECT_EQ(list->SaveState().toHex(), taken[size_t(level)].toHex());
  }
}

TEST_F(BrowserHistory, BackWhileASearchWaitsDropsTheSearch) {
  Timer* searchDelay = Window()->tmrSearchDelay();
  OpenLevel("Artists", "list_art", "", 3);
  searchDelay->SetMode(Timer::ModeSingle);  // a search typed, waiting its delay
  Browser::HistoryBack();
  EXPECT_EQ(searchDelay->Mode(), Timer::ModeOff);  // dropped: it never runs
  EXPECT_EQ(Browser::iHistoryPosition, 0);
  EXPECT_EQ(list->rows.Title[0], "Library");
  Browser::HistoryNext();
  EXPECT_EQ(list->ListCount(), 3);
  // The level shown is stored before it is left: rows added since come back with it.
  list->AddRow(QStringLiteral("kept"));
  Browser::HistoryBack();
  Browser::HistoryNext();
  EXPECT_EQ(list->ListCount(), 4);
}

TEST_F(BrowserHistory, BackAtHomeBeepsAndJumpsOutsideTheLevelsAreIgnored) {
  Browser::HistoryBack();
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  OpenLevel("Artists", "list_art", "", 3);
  // The row loader waits to start: a jump stops it, one that is ignored leaves it.
  Timer* loaderStart = Window()->tmrDelayLoadThread();
  loaderStart->SetMode(Timer::ModeSingle);
  for (int level : {-1, 2, 99, 1}) Browser::HistoryJumpTo(level);  // 1 is the level shown
  EXPECT_EQ(Browser::iHistoryPosition, 1);
  EXPECT_EQ(loaderStart->Mode(), Timer::ModeSingle);
  Browser::HistoryJumpTo(0);
  EXPECT_EQ(loaderStart->Mode(), Timer::ModeOff);
  EXPECT_EQ(Browser::iHistoryPosition, 0);
}

TEST_F(BrowserHistory, AJumpHomeRereadsOldPlaylistsAndRebuildsOnlyWhenTheyChanged) {
  OpenLevel("Artists", "list_art", "", 3);
  Browser::HistoryJumpTo(0);
  EXPECT_TRUE(operations.isEmpty());  // read less than 300 ticks ago
  Browser::HistoryNext();
  Clock::AdvanceTicks(302);  // whole ticks: 301 may round down to 300
  Browser::HistoryJumpTo(0);
  EXPECT_EQ(operations, QStringList{"BrowserGetPlaylists"});  // the same list: nothing rebuilt

  // Renamed in the player meanwhile: home is rebuilt with the new name.
  playlistReply.replace("Road Trip", "Long Drive");
  Browser::HistoryNext();
  Clock::AdvanceTicks(302);
  operations.clear();
  Browser::HistoryJumpTo(0);
  EXPECT_EQ(operations.value(0), "BrowserGetPlaylists");
  EXPECT_TRUE(Titles().contains("Long Drive"));
  EXPECT_FALSE(Titles().contains("Road Trip"));
}

TEST_F(BrowserHistory, EmptyArgumentsTakeThePullTriple) {
  Browser::LoadBaseList();  // empties the triple
  Browser::AddHistory(QString(), QString(), QString());
  EXPECT_EQ(Browser::sHistoryTitle.last(), "");
  EXPECT_EQ(Browser::sHistoryKind.last(), "");
  Browser::sHistoryPullTitle = "Mixes";
  Browser::sHistoryPullKind = "pls";
  Browser::sHistoryPullTarget = "P6";
  Browser::AddHistory(QStringLiteral("Given"), QString(), QString());
  EXPECT_EQ(Browser::sHistoryTitle.last(), "Given");
  EXPECT_EQ(Browser::sHistoryKind.last(), "pls");
  EXPECT_EQ(Browser::sHistoryTarget.last(), "P6");
  EXPECT_EQ(Browser::sHistoryPullTitle, "Mixes");  // left as it was
}

// The key's bytes: a binary key list of one "i" per level, deepest first, each a binary key list
// of "l", "k" and "t", with one-byte lengths.
TEST_F(BrowserHistory, PathKeysAreTheBinaryListsOfTheLevelsDownToHome) {
  const QByteArray homeLevel = "01016c0130016b00017400";             // l=0, k="", t=""
  const QByteArray mixesLevel = "01016c0131016b03706c730174025831";  // l=1, k="pls", t="X1"
  EXPECT_EQ(Browser::HistoryGetKey(-1).toHex(),
            "01"
            "01690b" +
                homeLevel);
  OpenLevel("Mixes", "pls", "X1", 1);
  EXPECT_EQ(Browser::HistoryGetKey(-1).toHex(),
            "01"
            "016910" +
                mixesLevel + "01690b" + homeLevel);
  EXPECT_EQ(Browser::HistoryGetKey(0).toHex(),
            "01"
            "01690b" +
                homeLevel);
  OpenLevel("Inner", "pls", "X2", 1);
  EXPECT_EQ(Browser::HistoryGetKey(99), Browser::HistoryGetKey(2));
  Browser::HistoryBack();
  EXPECT_EQ(Browser::HistoryGetKey(-5), Browser::HistoryGetKey(1));  // any negative: the level shown
  // Titles are not part of the key.
  const QByteArray before = Browser::HistoryGetKey(1);
  Browser::sHistoryTitle[1] = "Renamed";
  EXPECT_EQ(Browser::HistoryGetKey(1), before);
}

TEST(BrowserHistoryKey, BeforeTheFirstOpeningTheKeyIsAnEmptyList) {
  Browser::ResetForTest();
  Browser::iHistoryPosition = -1;
  EXPECT_EQ(Browser::HistoryGetKey(-1).toHex(), QByteArray("01"));
  Browser::ResetForTest();
}

}  // namespace

namespace {

// The window owns the list; the browser module lives on after it and must not reach a list gone.
TEST_F(BrowserHistory, AListDestroyedUnderTheBrowserIsNoLongerReached) {
  OpenLevel("Artists", "list_art", "", 3);
  list.reset();
  EXPECT_EQ(Browser::list, nullptr);
  Browser::HistoryJumpTo(0);
  Browser::LoadBaseList();
  EXPECT_EQ(Browser::iHistoryPosition, 0);  // nothing to build the home list in
}

}  // namespace
