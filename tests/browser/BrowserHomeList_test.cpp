// The home list and the playlist rows under it, by mode and setting.
#include "BrowserFixture.h"

namespace {

// Checks which rows the browser's home list holds, and in what order, for different settings and
// playlist replies. Each test sets the preferences and ban list, hands a reply to GivePlaylists,
// builds rows through LoadBaseList or LoadPlaylists, and reads them back from the list. Settings
// must be in place before the build, since the rows are made from them at that moment.
// LoadBaseList also resets the path to the single level "Home", while LoadPlaylists only appends.
// The last test calls the source and target lookups directly, without building rows.
const QStringList kCategories = {"Artists", "Albums", "Genres", "Composers", "Years"};

class BrowserHomeList : public BrowserFixture {};

// Runs one sample reply through four setups. The ban on P4 takes effect only in kiosk mode: the
// first case still shows "Genius", the last one drops it. The divider belongs to the last special
// row shown, so it moves from "Genius" to "Party Shuffle" there. Without playlists the one below
// "Years" stays, although nothing follows it.
TEST_F(BrowserHomeList, RowsByKioskModeAndSettings) {
  const struct {
    const char* what;
    // canChange false limits play buttons only in kiosk mode. The last case leaves just "Road
    // Trip", the target P7, with a button, and even "Library" loses its own; the first two cases
    // have the same false value and keep theirs.
    bool kiosk, showPlaylists, canChange;
    QString target;
    QStringList banned;
    QStringList titles, playButtons, dividers;
  } cases[] = {
      {"outside kiosk mode",
       false,
       false,
       false,
       "[default]",
       {"P4"},
       QStringList{"Library"} + kCategories +
           QStringList{"Internet Radio", "Party Shuffle", "Genius", "Mixes", "Road Trip", "Top Rated"},
       {"Library", "Party Shuffle", "Genius", "Mixes", "Road Trip", "Top Rated"},
       {"Years", "Genius"}},
      {"the radio entry is the add target",
       false,
       false,
       false,
       "",
       {},
       QStringList{"Library"} + kCategories +
           QStringList{"Internet Radio", "Party Shuffle", "Genius", "Mixes", "Road Trip", "Top Rated"},
       {"Library", "Internet Radio", "Party Shuffle", "Genius", "Mixes", "Road Trip", "Top Rated"},
       {"Years", "Genius"}},
      {"kiosk without playlists",
       true,
       false,
       true,
       "[default]",
       {},
       QStringList{"Library"} + kCategories,
       {"Library"},
       {"Years"}},
      {"kiosk with playlists, a banned Genius list, no playlist changes",
       true,
       true,
       false,
       "P7",
       {"P4"},
       QStringList{"Library"} + kCategories + QStringList{"Party Shuffle", "Mixes", "Road Trip", "Top Rated"},
       {"Road Trip"},
       {"Years", "Party Shuffle"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kiosk = c.kiosk;
    Preferences::KioskBrowserShowPlaylists = c.showPlaylists;
    BrowserPreferences::KioskCanChangePlaylist = c.canChange;
    BrowserPreferences::TargetPlaylistID = c.target;
    // Bans outlast a pass of the loop, so they are emptied before this case adds its own.
    KioskBlackList::ClearList();
    for (const QString& id : c.banned) KioskBlackList::AddPlaylist(id);
    GivePlaylists(SamplePlaylistReply());
    Browser::LoadBaseList();
    EXPECT_EQ(Titles(), c.titles);
    EXPECT_EQ(Where(list->rows.ButtonPlay), c.playButtons);
    EXPECT_EQ(Where(list->rows.HasDivider), c.dividers);
    EXPECT_FALSE(list->AlternatingRows);
    EXPECT_EQ(Browser::sHistoryTitle, QStringList{"Home"});
    EXPECT_EQ(Browser::sHistoryKind, QStringList{""});
    EXPECT_EQ(Browser::iHistoryPosition, 0);
    EXPECT_EQ(launches, 0);
    // The rows come from the reply already given, so building them asks the player for nothing.
    EXPECT_TRUE(operations.isEmpty());
  }
}

// Checks the kind and tag of the rows, then two replies or settings that change the first row. The
// radio entry's empty tag is also why an empty target gives it a play button in the test above:
// the two match.
TEST_F(BrowserHomeList, RowsCarryTheirKindsAndTags) {
  GivePlaylists(SamplePlaylistReply());
  Browser::LoadBaseList();
  const QStringList kinds = {"pls", "list_art", "list_alm", "list_gnr", "list_cmp", "list_yer", "pls"};
  for (int i = 0; i < kinds.size(); ++i) EXPECT_EQ(list->rows.Kind.At(size_t(i)).toString(), kinds[i]) << i;
  EXPECT_EQ(list->rows.Tag[0], "P0");
  EXPECT_EQ(list->rows.Tag[1], "");
  EXPECT_EQ(list->rows.Tag[6], "");  // the inserted radio entry has no id
  EXPECT_FALSE(list->rows.Loaded[0]);
  // A source the playlist list does not hold gives the songs row instead.
  BrowserPreferences::SourcePlaylistID = "gone";
  Browser::LoadBaseList();
  EXPECT_EQ(list->rows.Title[0], "Songs");
  EXPECT_EQ(list->rows.Kind.At(0).toString(), "list_sng");
  EXPECT_FALSE(list->rows.ButtonPlay[0]);
  // No special playlist: the playlists follow the divider below "Years".
  GivePlaylists("<id>A<//>B</id><special>Music<//>none</special><name>Music<//>Mine</name>");
  BrowserPreferences::SourcePlaylistID.clear();
  Browser::LoadBaseList();
  EXPECT_EQ(Titles(), QStringList{"Songs"} + kCategories + QStringList{"Mine"});
  EXPECT_EQ(Where(list->rows.HasDivider), QStringList{"Years"});
}

// With no playlists the list stays empty and its message depends on the player's state. The launch
// button shows whenever the player is not running, but it is started unasked only if
// AskToOpeniTunes is off as well. The path is still reset to "Home".
TEST_F(BrowserHomeList, WithoutPlaylistsTheEmptyListSaysWhyAndStartsThePlayer) {
  const struct {
    bool running, responsive, ask;
    QString message;
    int launches;
  } cases[] = {
      {false, false, false, "", 1},
      {false, false, true, "", 0},
      // A player that runs is not started again.
      {true, false, false, "Content Unavailable", 0},
      {true, true, false, "Loading...", 0},
  };
  for (const auto& c : cases) {
    playerRunning = c.running;
    GlobalModule::iTunesResponsive = c.responsive;
    Preferences::AskToOpeniTunes = c.ask;
    // The counter adds up across cases, so it starts from zero for each expected count.
    launches = 0;
    GivePlaylists(QString());
    Browser::LoadBaseList();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->EmptyMessage(), c.message) << c.running << c.responsive;
    EXPECT_EQ(list->ShowLaunchButton, !c.running);
    EXPECT_EQ(launches, c.launches) << c.running << c.responsive << c.ask;
    EXPECT_EQ(Browser::sHistoryTitle, QStringList{"Home"});
  }
}

// The playlist rows alone, appended to whatever the caller has built.
TEST_F(BrowserHomeList, PlaylistRowsByFlatListingKioskBansAndPlayButtons) {
  // A folder "Outer" holding a folder "Inner" holding "Deep"; a DJ list and a podcast list nested
  // in the folder are never rows.
  const QString reply = QStringLiteral(
      "<id>L<//>F1<//>F2<//>D<//>DJ<//>PC<//>T</id>"
      "<parent><//><//>F1<//>F2<//>F1<//>F1<//></parent>"
      "<special>Music<//>folder<//>folder<//>none<//>Party<//>Podcasts<//>Purchased</special>"
      "<name>Music<//>Outer<//>Inner<//>Deep<//>Party<//>Pods<//>Bought</name>");
  // Flat listing shows nested playlists indented by depth: "Outer" 0, "Inner" 1, "Deep" 2. Banning
  // the outer folder hides only its own row, and what it holds moves up a step, giving "Inner" 0
  // and "Deep" 1. Without flat listing, a banned folder's contents do not surface in its place.
  // The target "d" finds the id "D", so letter case does not matter.
  const struct {
    const char* what;
    bool flat, kiosk, canChange;
    QString target;
    QStringList banned;
    QStringList titles;
    std::vector<int> indents;
    QStringList playButtons;
  } cases[] = {
      {"top level only", false, false, true, "[default]", {}, {"Outer", "Bought"}, {0, 0}, {"Outer", "Bought"}},
      {"flat",
       true,
       false,
       true,
       "[default]",
       {},
       {"Outer", "Inner", "Deep", "Bought"},
       {0, 1, 2, 0},
       {"Outer", "Inner", "Deep", "Bought"}},
      {"kiosk, banned outer folder, flat",
       true,
       true,
       true,
       "[default]",
       {"F1"},
       {"Inner", "Deep", "Bought"},
       {0, 1, 0},
       {"Inner", "Deep", "Bought"}},
      {"kiosk, banned outer folder, top level only",
       false,
       true,
       true,
       "[default]",
       {"F1"},
       {"Bought"},
       {0},
       {"Bought"}},
      {"no playlist changes, default target",
       true,
       true,
       false,
       "[default]",
       {},
       {"Outer", "Inner", "Deep", "Bought"},
       {0, 1, 2, 0},
       {}},
      {"no playlist changes, a listed target",
       true,
       true,
       false,
       "d",
       {},
       {"Outer", "Inner", "Deep", "Bought"},
       {0, 1, 2, 0},
       {"Deep"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserPreferences::PlaylistsFlatListing = c.flat;
    kiosk = c.kiosk;
    BrowserPreferences::KioskCanChangePlaylist = c.canChange;
    BrowserPreferences::TargetPlaylistID = c.target;
    KioskBlackList::ClearList();
    for (const QString& id : c.banned) KioskBlackList::AddPlaylist(id);
    GivePlaylists(reply);
    list->DeleteAllRows();
    // A row already present proves that LoadPlaylists appends rather than clears.
    list->AddRow(QStringLiteral("caller's row"));
    Browser::LoadPlaylists();
    EXPECT_EQ(Titles(), QStringList{"caller's row"} + c.titles);
    const std::vector<int> indents = list->rows.Indent.ToVector();
    // Skips the caller's row, which has an indent too but is not in the expected values. That row
    // also keeps begin() + 1 valid.
    EXPECT_EQ(std::vector<int>(indents.begin() + 1, indents.end()), c.indents);
    EXPECT_EQ(Where(list->rows.ButtonPlay), c.playButtons);
    EXPECT_TRUE(Where(list->rows.HasDivider).isEmpty());
  }
  // An empty playlist list adds no rows, not even a placeholder.
  GivePlaylists(QString());
  list->DeleteAllRows();
  Browser::LoadPlaylists();
  EXPECT_EQ(list->ListCount(), 0);
}

// Walks the fallbacks in order. The source is the preference if set, then the library, then the
// first playlist, then empty. For the target, "[default]" stands for the DJ list, and gives an
// empty id when there is none.
TEST_F(BrowserHomeList, SourceAndTargetFallBackThroughThePlaylistList) {
  GivePlaylists(SamplePlaylistReply());
  EXPECT_EQ(Browser::GetSourceID(), "P0");
  BrowserPreferences::SourcePlaylistID = "mine";
  EXPECT_EQ(Browser::GetSourceID(), "mine");
  // Kiosk mode reads a source setting of its own, so "mine" is passed over here and the library is
  // found instead.
  kiosk = true;
  EXPECT_EQ(Browser::GetSourceID(), "P0");  // the kiosk setting is empty
  kiosk = false;
  BrowserPreferences::TargetPlaylistID = "[default]";
  EXPECT_EQ(Browser::GetTargetID(), "P3");  // the DJ list
  // An empty target is a choice in itself and is returned as it is; only "[default]" leads to the
  // DJ list.
  BrowserPreferences::TargetPlaylistID = "";
  EXPECT_EQ(Browser::GetTargetID(), "");
  GivePlaylists("<id>A<//>B</id><special>none<//>Movies</special><name>x<//>y</name>");
  BrowserPreferences::SourcePlaylistID.clear();
  EXPECT_EQ(Browser::GetSourceID(), "A");  // no library: the first playlist
  BrowserPreferences::TargetPlaylistID = "[default]";
  EXPECT_EQ(Browser::GetTargetID(), "");  // no DJ list
  GivePlaylists(QString());
  EXPECT_EQ(Browser::GetSourceID(), "");
}

}  // namespace
