// The playlist list: kinds, hidden entries, levels and the radio entry from a reply, and when the
// player is asked again.
#include <gtest/gtest.h>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/BrowserCache.h"
#include "browser/PlaylistManager.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "kiosk/KioskBlackList.h"
#include "platform/Clock.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"

namespace {

using PlaylistManager::PlaylistList;

// One playlist as the player's reply describes it. The tests fill it by position, so the order of
// the fields matters. The defaults give a visible, plain playlist at the top level, and a row
// needs to spell out only the values up to the last one that differs.
struct Entry {
  QString name;
  QString special = QStringLiteral("none");
  QString smart = QStringLiteral("false");
  QString visible = QStringLiteral("true");
  QString parent;
  QString id;  // default: "P" and the entry's position
};

// The separator stands between values only, so an empty value in a longer list still holds its
// place. An empty list and a list of one empty value both join to an empty string.
QString Join(const QStringList& values) { return values.join(QStringLiteral("<//>")); }

// Builds the tagged text that ParsePlaylists reads. Each field is a list of its own, and the
// values at one position across the fields describe one playlist.
QString Reply(const std::vector<Entry>& entries, const QString& radio = QStringLiteral("0")) {
  QStringList id, name, parent, special, visible, smart;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Entries without an id get "P0", "P1" and so on, which keeps the ids distinct within one
    // reply.
    id << (e.id.isEmpty() ? QStringLiteral("P%1").arg(i) : e.id);
    name << e.name;
    parent << e.parent;
    special << e.special;
    visible << e.visible;
    smart << e.smart;
  }
  // This form of arg() fills all the places in one pass, so a name that itself contains "%1" is
  // not replaced again.
  return QStringLiteral(
             "<radio>%1</radio><id>%2</id><parent>%3</parent><special>%4</special><visible>%5</visible>"
             "<smart>%6</smart><name>%7</name>")
      .arg(radio, Join(id), Join(parent), Join(special), Join(visible), Join(smart), Join(name));
}

std::vector<qint64> Kinds(const PlaylistList& list) { return list.iPlaylistKind; }

// The kind rules in their order: the first that matches wins, and letter case never matters.
TEST(PlaylistParse, KindRulesApplyInOrder) {
  using namespace PlaylistManager;
  // The rows named "A" can get their kind only from the special value. "Home Videos" needs both
  // its name and the smart flag to count as movies, while another smart playlist such as "Top
  // Rated" falls through to kSmart, and a row with neither ends as kPlaylist.
  const struct {
    Entry entry;
    qint64 kind;
  } cases[] = {
      {{"A", "Purchased Music"}, kPurchased},
      {{"A", "Audiobooks"}, kBooks},
      {{"A", "Books"}, kBooks},
      {{"A", "Party Shuffle"}, kDJ},
      {{"A", "DJ"}, kDJ},
      {{"A", "kSpU"}, kiTunesU},
      {{"A", "ITunes U"}, kiTunesU},
      {{"A", "itunes u"}, kiTunesU},
      {{"A", "kSpG"}, kGenius},
      {{"A", "Podcasts"}, kPodcasts},
      {{"A", "Movies"}, kMovies},
      {{"A", "TV Shows"}, kTVShows},
      {{"A", "folder"}, kFolder},
      {{"A", "Music"}, kLibrary},
      {{"Home Videos", "none", "true"}, kMovies},
      {{"home videos", "none", "TRUE"}, kMovies},
      {{"Top Rated", "none", "true"}, kSmart},
      {{"Road Trip"}, kPlaylist},
  };
  for (const auto& c : cases) {
    // Behind a plain playlist, so neither the library rule nor a follower rule can interfere.
    const PlaylistList list = ParsePlaylists(Reply({{"first"}, c.entry}));
    // Stops here on a wrong count, because the next line would index past the end of the kinds.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.iPlaylistKind[1], c.kind) << c.entry.special.toStdString() << " " << c.entry.name.toStdString();
  }
}

// A follower is recognised by its name and the kind just before it. "Genius Mix 1" comes after a
// genius entry and becomes genius, and "Purchased on Phone" comes after a purchased one. "Genius
// Mix 2" follows a purchased entry and stays a plain playlist, so "Purchased on Pad" behind it has
// nothing to take over and stays plain too.
TEST(PlaylistParse, MusicIsListedAsSongsAndFollowersTakeTheKindBeforeThem) {
  using namespace PlaylistManager;
  const PlaylistList list = ParsePlaylists(Reply({{"Library", "Library"},
                                                  {"Music", "Music"},
                                                  {"Genius", "Genius"},
                                                  {"Genius Mix 1"},
                                                  {"Purchased", "Purchased"},
                                                  {"Purchased on Phone"},
                                                  {"Genius Mix 2"},
                                                  {"Purchased on Pad"}}));
  EXPECT_EQ(list.sPlaylistName[1], "Songs");
  EXPECT_EQ(Kinds(list),
            (std::vector<qint64>{kLibrary, kLibrary, kGenius, kGenius, kPurchased, kPurchased, kPlaylist, kPlaylist}));
  // The names' digest is taken before "Music" became "Songs".
  EXPECT_EQ(
      list.sListHash,
      GlobalModule::MD5HEX("LibraryMusicGeniusGenius Mix 1PurchasedPurchased on PhoneGenius Mix 2Purchased on Pad"));
}

// The bare name "Genius" counts only right behind a source such as Music. With "Mix" in between,
// or at the head of the list, it is an ordinary playlist.
TEST(PlaylistParse, GeniusByNameOnlyAfterASourceAndWithoutAGeniusSpecial) {
  using namespace PlaylistManager;
  EXPECT_EQ(ParsePlaylists(Reply({{"Music", "Music"}, {"Genius"}})).iPlaylistKind[1], kGenius);
  EXPECT_EQ(ParsePlaylists(Reply({{"Music", "Music"}, {"Mix"}, {"Genius"}})).iPlaylistKind[2], kPlaylist);
  EXPECT_EQ(ParsePlaylists(Reply({{"Genius"}})).iPlaylistKind[0], kPlaylist);  // index 0
  // The entry before the name is already genius by its special value, so the name no longer counts
  // and the user's own playlist called "Genius" stays plain.
  EXPECT_EQ(ParsePlaylists(Reply({{"L", "Music"}, {"G", "kSpG"}, {"Genius"}})).iPlaylistKind[2], kPlaylist);
}

// Two rules remove entries: the visible flag, which genius entries are exempt from, and the run
// Books, PDFs, Audiobooks. That run goes only when it starts at index 1 or later and its
// Audiobooks entry has no recognised special value.
TEST(PlaylistParse, HiddenEntriesAreRemoved) {
  using namespace PlaylistManager;
  const struct {
    const char* what;
    std::vector<Entry> entries;
    QStringList names;
  } cases[] = {
      {"invisible", {{"A"}, {"B", "none", "false", "false"}, {"C"}}, {"A", "C"}},
      {"invisible genius stays", {{"A"}, {"G", "Genius", "false", "false"}}, {"A", "G"}},
      {"book trio from 1", {{"L"}, {"Books"}, {"PDFs"}, {"Audiobooks", "none"}, {"X"}}, {"L", "X"}},
      {"book trio at 0 stays", {{"Books"}, {"PDFs"}, {"Audiobooks", "none"}}, {"Books", "PDFs", "Audiobooks"}},
      {"recognised audiobooks stay",
       {{"L"}, {"Books"}, {"PDFs"}, {"Audiobooks", "Audiobooks"}},
       {"L", "Books", "PDFs", "Audiobooks"}},
  };
  for (const auto& c : cases) {
    const PlaylistList list = ParsePlaylists(Reply(c.entries));
    EXPECT_EQ(list.sPlaylistName, c.names) << c.what;
    // A removal has to take the same position out of the parallel lists, or the kinds would shift
    // against the names.
    EXPECT_EQ(list.iPlaylistKind.size(), size_t(list.Count())) << c.what;
  }
  // A visibility list that does not match the ids removes nothing at all.
  const QString shortVisible = Reply({{"A"}, {"B", "none", "false", "false"}})
                                   .replace("<visible>true<//>false</visible>", "<visible>false</visible>");
  // There are two ids but a single visible value, "false". Read by position it would hide "A", yet
  // both entries stay.
  EXPECT_EQ(ParsePlaylists(shortVisible).Count(), 2);
}

// Levels are set in one pass in list order, each entry taking its parent's level plus one. "Inner"
// finds F1 through "f1" and gets 1, "Deep" gets 2, and "Orphan" with an unknown parent gets 0.
// "Early" is handled before its folder F9 has its final level 1, so it gets 1 and not 2.
TEST(PlaylistParse, LevelsFollowFoldersListedBeforeTheirContents) {
  using namespace PlaylistManager;
  const PlaylistList list = ParsePlaylists(Reply({{"Top", "folder", "false", "true", "", "F1"},
                                                  {"Inner", "folder", "false", "true", "f1", "F2"},
                                                  {"Deep", "none", "false", "true", "F2", "D"},
                                                  {"Orphan", "none", "false", "true", "nowhere", "O"},
                                                  {"Early", "none", "false", "true", "F9", "E"},
                                                  {"Late", "folder", "false", "true", "F1", "F9"}}));
  EXPECT_EQ(list.iPlaylistLevel, (std::vector<qint64>{0, 1, 2, 0, 1, 1}));  // "Early" saw F9 at level 0
}

// The radio field is read as a leading number, and anything other than zero inserts the entry.
// "x3" reads as zero and " 2 stations" as 2.
TEST(PlaylistParse, TheInternetRadioEntryGoesBeforeTheFirstPlaylist) {
  using namespace PlaylistManager;
  const std::vector<Entry> sources = {{"Library"}, {"Music", "Music"}, {"Movies", "Movies"}, {"Podcasts", "Podcasts"}};
  std::vector<Entry> withPlaylists = sources;
  withPlaylists.push_back({"Mine"});
  // With "Mine" at index 4 the radio entry takes index 4 and pushes it down. With only the four
  // sources it goes to 4 - 2 = 2. Lists of two, one or no entries give 0, since the place never
  // falls below the start.
  const struct {
    std::vector<Entry> entries;
    QString radio;
    int at;  // -1: none inserted
  } cases[] = {
      {withPlaylists, "1", 4},
      {sources, "1", 2},  // only sources: before the last two
      {{{"A", "Music"}, {"B", "Movies"}}, "1", 0},
      {{{"A", "Music"}}, "1", 0},
      {{}, "1", 0},
      {withPlaylists, "0", -1},
      {withPlaylists, "x3", -1},  // not a number
      {withPlaylists, " 2 stations", 4},
  };
  for (const auto& c : cases) {
    const PlaylistList list = ParsePlaylists(Reply(c.entries, c.radio));
    const int at = int(list.sPlaylistName.indexOf("Internet Radio"));
    EXPECT_EQ(at, c.at) << c.radio.toStdString() << " " << c.entries.size();
    // The cases without a radio entry end here, because -1 cast to size_t would index far outside
    // the lists.
    if (at < 0) continue;
    EXPECT_EQ(list.iPlaylistKind[size_t(at)], kInternetRadio);
    EXPECT_EQ(list.iPlaylistLevel[size_t(at)], 0);
    EXPECT_EQ(list.sPlaylistID[at], "");
    // Every entry in these cases is visible, so the radio entry is the only difference in the
    // count.
    EXPECT_EQ(list.Count(), int(c.entries.size()) + 1);
  }
  const PlaylistList full = ParsePlaylists(Reply(withPlaylists, "1"));
  // The first entry has no special value and is still the library, and "Music" behind it is still
  // renamed, so inserting the radio entry leaves the sources in front of it as they were.
  EXPECT_EQ(full.iPlaylistKind[0], kLibrary);
  EXPECT_EQ(full.sPlaylistName[1], "Songs");
}

// Fields shorter than the ids read as empty values; longer ones are cut to the ids.
TEST(PlaylistParse, ShortOrLongFieldsNeverReadPastTheIds) {
  using namespace PlaylistManager;
  // Three ids set the length. The reply has one name, five special values and no parent field at
  // all.
  const QString reply = "<id>A<//>B<//>C</id><name>One</name><special>Music<//>x<//>y<//>z<//>w</special>";
  const PlaylistList list = ParsePlaylists(reply);
  ASSERT_EQ(list.Count(), 3);
  // The name "One" turns into "Songs" because the special value "Music" decides the renaming, not
  // the name in the reply.
  EXPECT_EQ(list.sPlaylistName, (QStringList{"Songs", "", ""}));
  EXPECT_EQ(list.sPlaylistParentID, (QStringList{"", "", ""}));
  EXPECT_EQ(Kinds(list), (std::vector<qint64>{kLibrary, kPlaylist, kPlaylist}));
  EXPECT_EQ(ParsePlaylists(QString()).Count(), 0);
  // Splitting an empty string gives one empty piece, which must not be counted as a playlist with
  // an empty id.
  EXPECT_EQ(ParsePlaylists("<id></id><name></name>").Count(), 0);
}

// The module's state: lookups, bounds and the folder chain.
class PlaylistManagerTest : public ::testing::Test {
 protected:
  // Replaces the clock, the player probe, the script runner and the launch, so a load depends only
  // on the members below. The module and the cache are reset because their state is shared by the
  // whole program.
  void SetUp() override {
    Clock::UseManualClock(true);
    // Leaves far more than the 300 ticks between two reads behind the clock before the first load.
    Clock::AdvanceTicks(10000);
    BrowserCache::ResetForTest();
    PlaylistManager::ResetForTest();
    // The probe reads the member at each call, so a test can close the player halfway by changing
    // playerRunning.
    previousProbe = ProcessServices::SetPlayerProbeForTest([this] { return playerRunning; });
    GlobalModule::iTunesResponsive = true;
    // Every operation gets the same answer, but only BrowserGetPlaylists is counted and has its
    // arguments kept. With answers set to false the reply is a default one, which stands for a
    // player that does not respond.
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      if (op == "BrowserGetPlaylists") {
        ++scriptRuns;
        lastArgs = args;
      }
      return answers ? ScriptReply{reply.toUtf8(), true} : ScriptReply{};
    });
    // Counts the attempt to launch the player instead of making it.
    iTunesAccessManager::LaunchOverride = [this](const QString&) {
      ++launches;
      return false;
    };
  }
  // The hooks hold a pointer to this fixture, so they have to be taken out before the object goes
  // away.
  void TearDown() override {
    iTunesAccessManager::LaunchOverride = nullptr;
    ScriptRunner::SetFake(previousFake);
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    PlaylistManager::ResetForTest();
    BrowserCache::ResetForTest();
    Clock::UseManualClock(false);
  }

  bool playerRunning = true;
  bool answers = true;
  // Its raw names joined are "LibraryMusicMine", and its last index is 2.
  QString reply = Reply({{"Library"}, {"Music", "Music"}, {"Mine"}});
  int scriptRuns = 0, launches = 0;
  QVariantList lastArgs;
  ProcessServices::PlayerProbe previousProbe;
  ScriptRunner::Fake previousFake;
};

TEST_F(PlaylistManagerTest, LookupsIgnoreCaseAndIndexesOutsideTheListReadEmpty) {
  using namespace PlaylistManager;
  // No entry here is a plain playlist, so the radio entry goes to 3 - 2 = 1. The order becomes
  // Library, Internet Radio, Pods, U, which is why Pods is looked up at 2 and U at 3.
  SetList(ParsePlaylists(
      Reply({{"Library", "none", "false", "true", "", "AbC"}, {"Pods", "Podcasts"}, {"U", "kSpU"}}, "1")));
  EXPECT_EQ(LookupPlaylistByID("abc"), 0);
  EXPECT_EQ(LookupPlaylistByID("nope"), -1);
  EXPECT_EQ(LookupPlaylistByID(""), 1);  // the inserted radio entry has no id
  EXPECT_EQ(LookupPlaylistByKind(kiTunesU), 3);
  EXPECT_EQ(LookupPlaylistByKind(kDJ), -1);
  EXPECT_FALSE(PlaylistKindIsPodcast(-1));
  EXPECT_TRUE(PlaylistKindIsPodcast(2));
  // An iTunes U entry counts as a podcast too, though its kind is a different one.
  EXPECT_TRUE(PlaylistKindIsPodcast(3));
  EXPECT_FALSE(PlaylistKindIsPodcast(0));
  // Covers one below the first index, one past the last (3) and one far outside.
  for (int bad : {-1, 4, 1000}) {
    EXPECT_EQ(PlaylistID(bad), "");
    EXPECT_EQ(PlaylistName(bad), "");
    EXPECT_EQ(PlaylistParentID(bad), "");
    EXPECT_EQ(PlaylistKind(bad), 0);
    EXPECT_EQ(PlaylistLevel(bad), 0);
  }
  EXPECT_EQ(PlayListUbound(), 3);
  // SetList alone marks the list as loaded; no script has run in this test.
  EXPECT_TRUE(DidLoad());
}

// The chain starts with the given id and adds parent after parent. A parent of "0" means the top
// and is not added. An unknown parent such as "gone" is added before the walk ends, and a loop
// ends at the first id already in the chain, so LA, LB does not return to LA.
TEST_F(PlaylistManagerTest, TheFolderChainEndsAtTheTopAnUnknownIdOrALoop) {
  using namespace PlaylistManager;
  SetList(ParsePlaylists(Reply({{"Outer", "folder", "false", "true", "0", "F1"},
                                {"Inner", "folder", "false", "true", "F1", "F2"},
                                {"Song list", "none", "false", "true", "F2", "S"},
                                {"Loop A", "folder", "false", "true", "LB", "LA"},
                                {"Loop B", "folder", "false", "true", "LA", "LB"},
                                {"Lost", "none", "false", "true", "gone", "X"}})));
  EXPECT_EQ(PlaylistHeirarchy("S"), (QStringList{"S", "F2", "F1"}));
  EXPECT_EQ(PlaylistHeirarchy("absent"), QStringList{"absent"});
  EXPECT_EQ(PlaylistHeirarchy("X"), (QStringList{"X", "gone"}));
  EXPECT_EQ(PlaylistHeirarchy("LA"), (QStringList{"LA", "LB"}));
}

// The home list in kiosk mode lifts a playlist one indent step per folder above it that kiosk mode
// hides, counting the playlist itself when it is hidden.
TEST_F(PlaylistManagerTest, TheBannedFoldersAboveAPlaylistAreCounted) {
  // F1 > F2 > P3; P4 at the top; L1 and L2 are each other's parents (a damaged list).
  PlaylistManager::PlaylistList list;
  const struct {
    const char* id;
    const char* parent;
  } rows[] = {{"F1", ""}, {"F2", "F1"}, {"P3", "F2"}, {"P4", ""}, {"L1", "L2"}, {"L2", "L1"}};
  // The list is put together by hand, so each row has to add to all five parallel lists.
  for (const auto& r : rows) {
    list.sPlaylistID << r.id;
    list.sPlaylistName << r.id;
    list.sPlaylistParentID << r.parent;
    list.iPlaylistKind.push_back(PlaylistManager::kPlaylist);
    list.iPlaylistLevel.push_back(0);
  }
  PlaylistManager::SetList(list);
  // An unbanned folder does not end the count: with only F1 banned, P3 passes F2 and still gets 1.
  // An id that is not in the list is judged by itself, and in the cycle L1 and L2 count once each,
  // giving 2.
  struct Case {
    const char* what;
    QStringList banned;
    QString id;
    int adjust;
  } cases[] = {
      {"empty id", {""}, "", 0},
      {"top level, shown", {}, "P4", 0},
      {"top level, banned", {"P4"}, "P4", 1},
      {"two banned folders above", {"F1", "F2"}, "P3", 2},
      {"only the outer folder banned", {"F1"}, "P3", 1},
      {"unknown id, banned", {"Q"}, "Q", 1},
      {"unknown id, shown", {}, "Q", 0},
      {"parent cycle", {"L1", "L2"}, "L1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ban list is shared by the whole program, so each case starts by emptying what the one
    // before it added.
    KioskBlackList::ClearList();
    for (const QString& id : c.banned) KioskBlackList::AddPlaylist(id);
    EXPECT_EQ(PlaylistManager::CountInFolderChain(c.id, KioskBlackList::IsPlaylistBanned), c.adjust);
  }
  KioskBlackList::ClearList();
  KioskBlackList::Changed = false;
}

TEST_F(PlaylistManagerTest, LoadsWithinThreeHundredTicksRunTheOperationOnce) {
  using namespace PlaylistManager;
  LoadList();
  EXPECT_EQ(scriptRuns, 1);
  EXPECT_EQ(lastArgs, QVariantList{5});
  EXPECT_EQ(PlaylistName(1), "Songs");
  // The cache keeps the reply as the player sent it, with "Music" still unrenamed, not the parsed
  // list.
  EXPECT_EQ(BrowserCache::GetCache("playlist_main"), reply.toUtf8());
  Clock::AdvanceTicks(299);  // whole ticks: may read as 298 or 299
  // The answer changes before the early load, so a read that ran too soon would show in the list
  // as well as in the count.
  reply = Reply({{"Other"}});
  LoadList();
  EXPECT_EQ(scriptRuns, 1);
  EXPECT_EQ(PlayListUbound(), 2);  // nothing changed
  Clock::AdvanceTicks(3);          // past 300 however the ticks round
  LoadList();
  EXPECT_EQ(scriptRuns, 2);
  EXPECT_EQ(PlaylistName(0), "Other");
}

// What a changed list does to the browser is in BrowserReload_test.cpp, on a real browser.
TEST_F(PlaylistManagerTest, AnUnchangedReplyIsNotParsedAgainAndAChangedOneIsPutInPlace) {
  using namespace PlaylistManager;
  LoadList();
  const QString first = sLastCheckHash;
  Clock::AdvanceTicks(302);  // whole ticks: 301 may round down to 300
  LoadList();
  // The script did run again; only the parsing is skipped, because the hash of the reply is the
  // same.
  EXPECT_EQ(scriptRuns, 2);
  EXPECT_EQ(sLastCheckHash, first);
  Clock::AdvanceTicks(302);  // whole ticks: 301 may round down to 300
  reply = Reply({{"Library"}, {"Music", "Music"}, {"Mine"}, {"New"}});
  LoadList();
  EXPECT_NE(sLastCheckHash, first);
  EXPECT_EQ(PlayListUbound(), 3);
  EXPECT_EQ(PlaylistName(3), "New");
  // After a reset the same reply is read again.
  ResetLastUpdate();
  // The clock has not moved since the third read, so this fourth one runs only because the reset
  // lifted the 300-tick wait.
  LoadList();
  EXPECT_EQ(scriptRuns, 4);
  EXPECT_EQ(PlaylistName(3), "New");
}

// A cached reply is enough while the player is closed, so the list fills without a script run or a
// launch. Only an empty cache leads to asking for the player.
TEST_F(PlaylistManagerTest, WithThePlayerClosedTheCachedReplyIsUsedWithoutAsking) {
  using namespace PlaylistManager;
  BrowserCache::AddCache("playlist_main", reply.toUtf8());
  playerRunning = false;
  LoadList();
  EXPECT_EQ(scriptRuns, 0);
  EXPECT_EQ(launches, 0);
  EXPECT_EQ(PlayListUbound(), 2);
  // Nothing cached: access is asked (here granted, which starts the player), and the read says 35.
  BrowserCache::ResetForTest();
  // The clock stands still, so without this reset the load just made would still hold off the next
  // one.
  PlaylistManager::ResetForTest();
  LoadList();
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(lastArgs, QVariantList{35});
}

// A read that gets no answer keeps the list it had, and the cached reply too.
TEST_F(PlaylistManagerTest, NoAnswerKeepsTheOldList) {
  using namespace PlaylistManager;
  LoadList();
  answers = false;
  Clock::AdvanceTicks(302);  // whole ticks: 301 may round down to 300
  // The read is due and does run, but its empty answer must replace neither the list nor the
  // cached reply.
  LoadList();
  EXPECT_EQ(scriptRuns, 2);
  EXPECT_EQ(PlayListUbound(), 2);
  EXPECT_EQ(BrowserCache::GetCache("playlist_main"), reply.toUtf8());
}

// The status text carries the playlists' names joined without separators. It is compared with the
// names of the last reply as they arrived, so "Music" matches and "Songs" would not.
TEST_F(PlaylistManagerTest, TheStatusNamesReloadOnlyWhenTheyDifferAfterARead) {
  using namespace PlaylistManager;
  CheckListForReload("anything");
  EXPECT_EQ(scriptRuns, 0);  // no read has run yet
  LoadList();
  CheckListForReload("LibraryMusicMine");  // the raw names of the last reply
  EXPECT_EQ(scriptRuns, 1);
  reply = Reply({{"Library"}, {"Music", "Music"}, {"Renamed"}});
  // No ticks have passed since the last load, so a difference in the names brings a new read
  // without the 300-tick wait.
  CheckListForReload("LibraryMusicRenamed");
  EXPECT_EQ(scriptRuns, 2);
  EXPECT_EQ(PlaylistName(2), "Renamed");
}

}  // namespace
