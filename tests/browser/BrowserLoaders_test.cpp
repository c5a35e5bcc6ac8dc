// The browser's three loaders against a fake player: category lists, playlist contents and the
// library search, with their reply cache ages, history levels and per-playlist button rules.
#include "BrowserLibraryFixture.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPathSetting.h"
#include "platform/TextField.h"
#include "support/CapturedLog.h"
#include "support/HeldPlayer.h"

namespace {

class BrowserLoaders : public BrowserLibraryFixture {};

TEST_F(BrowserLoaders, ACategoryComesFromTheCacheFor600SecondsOfDisuse) {
  replies["BrowserGetList"] = "<alm>Blue</>Abbey Road</>Blue</alm>";
  Choose("Albums");
  EXPECT_EQ(Titles(), (QStringList{"Abbey Road", "Blue"}));
  EXPECT_EQ(list->rows.Note[1], "2 songs");
  EXPECT_EQ(LastArg("BrowserGetList"), "almL");  // the code, then the source playlist
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(list->EmptyMessage(), "Empty");
  EXPECT_TRUE(list->AlternatingRows);
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Albums"}));
  EXPECT_EQ(Browser::sHistoryKind.last(), "list_alm");

  // The player's albums change; within 600 s of the last use the cached reply still shows.
  replies["BrowserGetList"] = "<alm>Changed</alm>";
  struct Step {
    qint64 after;
    int fetches;
  };
  // Choosing the row again would go forward to the stored level: the category is loaded anew.
  const auto reopen = [this] {
    Browser::HistoryJumpTo(0);
    list->SetListIndex(int(Titles().indexOf("Albums")), false, false);
    Browser::LoadList("list_alm");
  };
  for (const Step step : {Step{600, 1}, Step{600, 1}, Step{601, 2}}) {
    seconds += step.after;
    reopen();
    EXPECT_EQ(Count("BrowserGetList"), step.fetches) << step.after;
  }
  EXPECT_EQ(Titles(), QStringList{"Changed"});

  // While the player may not be asked, the cached reply shows whatever its age.
  seconds += 100000;
  RefuseAccess();
  reopen();
  EXPECT_EQ(Count("BrowserGetList"), 2);
  EXPECT_EQ(Titles(), QStringList{"Changed"});
  Browser::HistoryJumpTo(0);
  Choose("Years");
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->EmptyMessage(), "Empty");
}

TEST_F(BrowserLoaders, AnEmptyCategoryKindChangesNothing) {
  const QStringList home = Titles();
  Browser::LoadList(QString());
  EXPECT_EQ(Titles(), home);
  EXPECT_EQ(Browser::HistoryLastIndex(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BrowserLoaders, TheSongsCategoryIsTheLibrarySortedByTitleInALevelOfItsOwn) {
  list->AddRow("Songs", QString(), QString(BrowserKinds::kListSongs), false, nullptr);
  replies["BrowserGetListPlaylist"] = "<sng>b</>The a</>c</sng><trackid>1</>2</>3</trackid><id>7</>8</>9</id>";
  Choose("Songs");
  EXPECT_EQ(LastArg("BrowserGetListPlaylist"), "L");
  EXPECT_EQ(Titles(), (QStringList{"The a", "b", "c"}));
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Songs"}));
  EXPECT_EQ(Browser::sHistoryTarget.last(), "");  // a level without a playlist
  // Home kept its own rows; the Songs level holds the songs.
  Browser::HistoryJumpTo(0);
  EXPECT_TRUE(Titles().contains("Albums"));
  Browser::HistoryNext();
  EXPECT_EQ(Titles(), (QStringList{"The a", "b", "c"}));
}

TEST_F(BrowserLoaders, AFolderListsItsPlaylistsThenADividerThenItsTracks) {
  replies["BrowserGetListPlaylist"] =
      "<sng>x</>y</sng><trackid>1</>2</trackid><id>5</>6</id><enabled>true</>false</enabled>";
  Choose("Mixes");
  EXPECT_EQ(LastArg("BrowserGetListPlaylist"), "F");
  EXPECT_EQ(Titles(), (QStringList{"Morning Mix", "x", "y"}));
  EXPECT_EQ(Where(list->rows.HasDivider), QStringList{"Morning Mix"});
  EXPECT_EQ(list->rows.Kind.At(0).toString(), "pls");
  EXPECT_EQ(list->rows.RowChecked[0], std::nullopt);
  EXPECT_EQ(list->rows.RowChecked[1], true);
  EXPECT_EQ(list->rows.RowChecked[2], false);
  EXPECT_EQ(list->rows.Tag2[2], "6");
  EXPECT_EQ(Browser::sHistoryTitle.last(), "Mixes");
  EXPECT_EQ(Browser::sHistoryTarget.last(), "F");
  // The level stored the filled list.
  Browser::HistoryJumpTo(0);
  Browser::HistoryNext();
  EXPECT_EQ(Titles(), (QStringList{"Morning Mix", "x", "y"}));

  // Only playlists: no divider. Nothing at all: "Empty".
  replies["BrowserGetListPlaylist"] = QString();
  Browser::LoadPlaylist("F", "Mixes", 0);
  EXPECT_EQ(Titles(), QStringList{"Morning Mix"});
  EXPECT_TRUE(Where(list->rows.HasDivider).isEmpty());
  Browser::LoadPlaylist("R", "Road Trip", 0);
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->EmptyMessage(), "Empty");
}

// The first `count` tracks of a playlist as the player sends them: track ids 1000 on, entry ids 0 on.
QString PlaylistTracksReply(int count) {
  QStringList titles, trackIDs, entryIDs;
  for (int i = 0; i < count; ++i) {
    titles << QStringLiteral("song %1").arg(i);
    trackIDs << QString::number(1000 + i);
    entryIDs << QString::number(i);
  }
  return "<trackid>" + trackIDs.join("</>") + "</trackid><id>" + entryIDs.join("</>") + "</id><sng>" +
         titles.join("</>") + "</sng>";
}

// A playlist longer than a page is asked for page first, then whole. It ends exactly as the
// one-piece load does (rows, the playing track marked, the remembered row selected and in view,
// the whole reply kept); Back while it loads leaves the level marked for rebuilding; a player gone
// before the rest leaves no part of the list behind and says so. (What the user does between the
// page and the rest is the fill's own test: this fake player answers at once.)
TEST_F(BrowserLoaders, ALongPlaylistShowsItsFirstPageAndEndsAsTheOnePieceLoadDoes) {
  constexpr int kTracks = 1000;
  std::function<void()> meanwhile;  // when the whole list is asked for
  bool answerWhole = true;
  QList<int> asked;  // the row limit of each request for the tracks; 0 for the whole list
  ScriptRunner::SetFake([&](const QString& op, const QVariantList& args) {
    if (op != "BrowserGetListPlaylist") return ScriptReply{replies.value(op).toUtf8(), true};
    const int limit = args.size() > 1 ? args[1].toInt() : 0;
    asked << limit;
    if (limit == 0 && meanwhile) meanwhile();
    if (limit == 0 && !answerWhole) return ScriptReply{};
    return ScriptReply{PlaylistTracksReply(limit > 0 ? std::min(limit, kTracks) : kTracks).toUtf8(), true};
  });
  Playing().sCurrentPlaylistID = "R";
  Playing().sCurrentTrackID = "1650";
  Playing().sCurrentTrackIndex = "650";
  struct State {
    QStringList titles;
    int selected;
    double scroll;
    QList<int> highlighted;
    QString message;
  };
  const auto state = [this] {
    QList<int> highlighted;
    for (int row = 0; row < list->ListCount(); ++row) {
      if (list->rows.Highlighted[size_t(row)]) highlighted << row;
    }
    return State{Titles(), list->ListIndex(), list->ScrollPosition(), highlighted, list->EmptyMessage()};
  };
  const auto openRoadTrip = [] {
    Browser::HistoryJumpTo(0);
    Browser::LoadPlaylist("R", "Road Trip", 0);
  };

  // The one-piece load, with a row remembered for the level.
  {
    const BrowserListFill::SynchronousScope onePiece;
    openRoadTrip();
    BrowserPathSetting::AddSettings(Browser::HistoryGetKey(-1), QByteArray(),
                                    BrowserPathSetting::SelectionInfoOfRow(list->rows, 700));
    openRoadTrip();
  }
  const State onePiece = state();
  ASSERT_EQ(onePiece.titles.size(), kTracks);
  ASSERT_EQ(onePiece.selected, 700);
  ASSERT_EQ(onePiece.highlighted, QList<int>{650});
  EXPECT_EQ(asked, (QList<int>{0, 0}));

  // Paged, the whole list comes as a long one comes from the player: in pieces, here small ones.
  ScriptRunner::SetFakePieceBytes(97);
  asked.clear();
  BrowserCache::ClearCache();
  openRoadTrip();
  EXPECT_EQ(asked, (QList<int>{400, 0}));
  EXPECT_FALSE(BrowserListFill::Pending());
  const State paged = state();
  EXPECT_EQ(paged.titles, onePiece.titles);
  EXPECT_EQ(paged.selected, onePiece.selected);
  EXPECT_EQ(paged.scroll, onePiece.scroll);
  EXPECT_EQ(paged.highlighted, onePiece.highlighted);
  EXPECT_EQ(paged.message, onePiece.message);
  EXPECT_EQ(BrowserCache::GetCache("plsR"), PlaylistTracksReply(kTracks).toUtf8());

  // Back before the rest came: home shows, and the level left half-built is rebuilt when next shown.
  const int level = 1;
  meanwhile = [] { Browser::HistoryJumpTo(0); };
  openRoadTrip();
  EXPECT_TRUE(Titles().contains("Road Trip"));
  EXPECT_FALSE(Titles().contains("song 0"));
  EXPECT_EQ(Browser::iHistoryPosition, 0);
  EXPECT_TRUE(Browser::bHistoryReload[size_t(level)]);

  // The player went away after the first page: no part of the list is left to pass for the whole.
  meanwhile = nullptr;
  answerWhole = false;
  openRoadTrip();
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->EmptyMessage(), "Content Unavailable");
  EXPECT_TRUE(Browser::bHistoryReload[size_t(Browser::iHistoryPosition)]);
  EXPECT_FALSE(BrowserListFill::Pending());
}

QStringList* logged = nullptr;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message) { logged->append(message); }

// A level the player did not answer for (no answer at all, or a broken or endless reply, which the
// runner gives as no answer) says so where the list would be, with a line in the log once, and
// keeps nothing of it: not in the list, not in the cache. Before, the Library said "Empty" and the
// log nothing, and a category kept the non-answer as an empty list for ten minutes. A few seconds
// after, the player's next answered status fills the level again, as it shows normally.
TEST_F(BrowserLoaders, ALevelThePlayerDidNotAnswerSaysSoAndFillsWhenItAnswersAgain) {
  replies["BrowserGetList"] = "<alm>Blue</alm>";
  replies["BrowserGetListPlaylist"] = PlaylistTracksReply(3);
  // The playlists as the fixture gave them, for the rebuild that reads them again.
  replies["BrowserGetPlaylists"] =
      "<id>L<//>F<//>M<//>R</id><parent><//><//>F<//></parent><special>Library<//>folder<//>none<//>none</special>"
      "<visible>true<//>true<//>true<//>true</visible><smart>false<//>false<//>false<//>false</smart>"
      "<name>Library<//>Mixes<//>Morning Mix<//>Road Trip</name>";
  struct Case {
    const char* row;  // chosen at home
    QString cacheKey;
    QString firstRow;
  } cases[] = {
      {"Albums", "alm", "Blue"},        // a category
      {"Road Trip", "plsR", "song 0"},  // a playlist, page first
      {"Songs", "plsL", "song 0"},      // the Library by title
  };
  // A source playlist the player does not hold: home offers the Library's songs by title.
  BrowserPreferences::SourcePlaylistID = "X";
  Browser::LoadBaseList();
  Window();  // the pane whose delayed reload fills the level again
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    BrowserCache::ClearCache();
    Browser::HistoryJumpTo(0);
    answers = false;
    QStringList lines;
    logged = &lines;
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    Choose(c.row);
    qInstallMessageHandler(before);
    logged = nullptr;
    EXPECT_FALSE(BrowserListFill::Pending());
    EXPECT_EQ(Browser::iHistoryPosition, 1);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->EmptyMessage(), BrowserListFill::kNoAnswerMessage);
    EXPECT_EQ(list->EmptyMessageSub, BrowserListFill::kNoAnswerAdvice);
    EXPECT_FALSE(BrowserCache::CacheKeys().contains(c.cacheKey));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QLatin1String("did not answer"))) << lines[0].toStdString();

    // The player answers again: its statuses come, and a few seconds on the level is asked for anew.
    answers = true;
    Timer* reload = Window()->tmrDelayBrowserReload();
    reload->SetMode(Timer::ModeOff);
    Window()->browserPane().RetryRowsThePlayerLeft();
    EXPECT_EQ(reload->Mode(), Timer::ModeOff) << "at once";
    Clock::AdvanceMilliseconds(BrowserListFill::RetryUnansweredAfterMs);
    Window()->browserPane().RetryRowsThePlayerLeft();
    ASSERT_NE(reload->Mode(), Timer::ModeOff);
    Window()->browserPane().tmrDelayBrowserReload_Action(reload);
    ASSERT_TRUE(TestEnvironment::WaitUntil([this] { return list->ListCount() > 0; }, 10000));
    EXPECT_EQ(Browser::iHistoryPosition, 1);
    EXPECT_EQ(list->rows.Title[0], c.firstRow);
    EXPECT_EQ(list->EmptyMessage(), "Empty");
    EXPECT_TRUE(list->EmptyMessageSub.isEmpty());
    EXPECT_TRUE(BrowserCache::CacheKeys().contains(c.cacheKey));
    reload->SetMode(Timer::ModeOff);
  }
}

// A player that answers its statuses but stays silent for a level meets a retry every few seconds,
// and its statuses keep coming while each retry waits: the log is told once, then counted a minute
// at a time. Before, a status during the retry saw the level's rows made anew, forgot that the
// level was told, and each retry wrote a line (7 in 65 s).
TEST_F(BrowserLoaders, ALevelThePlayerLeavesUnansweredIsToldOnceHoweverOftenItIsRetried) {
  Window();  // the pane whose delayed reload fills the level again
  BrowserCache::ClearCache();
  const ScriptRunner::Fake fake = ScriptRunner::SetFake(nullptr);
  const int limit = ScriptRunner::TimeoutMs();
  ScriptRunner::SetTimeoutMs(500);
  QStringList lines;
  {
    HeldPlayer player({QStringLiteral("BrowserGetList")});
    ASSERT_TRUE(player.Listening());
    // The playlists the fixture gave, for the rebuild that reads them again.
    player.Reply(QStringLiteral("BrowserGetPlaylists"),
                 "<id>L<//>F<//>M<//>R</id><parent><//><//>F<//></parent><special>Library<//>folder<//>none<//>none"
                 "</special><visible>true<//>true<//>true<//>true</visible><smart>false<//>false<//>false<//>false"
                 "</smart><name>Library<//>Mixes<//>Morning Mix<//>Road Trip</name>");
    const CapturedLog log;
    Choose("Albums");
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !BrowserListFill::Pending(); }, 10000));
    ASSERT_EQ(list->EmptyMessage(), BrowserListFill::kNoAnswerMessage);
    Timer* reload = Window()->tmrDelayBrowserReload();
    for (int second = 1; second <= 65; ++second) {  // an answered status a second
      Clock::AdvanceMilliseconds(1000);
      Window()->browserPane().RetryRowsThePlayerLeft();
      if (reload->Mode() == Timer::ModeOff) continue;
      reload->SetMode(Timer::ModeOff);
      const int asked = player.Count(QStringLiteral("BrowserGetList"));
      Window()->browserPane().tmrDelayBrowserReload_Action(reload);
      ASSERT_TRUE(
          TestEnvironment::WaitUntil([&] { return player.Count(QStringLiteral("BrowserGetList")) > asked; }, 10000));
      Window()->browserPane().RetryRowsThePlayerLeft();  // the next status comes while the level waits
      ASSERT_TRUE(
          TestEnvironment::WaitUntil([] { return !Browser::Reloading() && !BrowserListFill::Pending(); }, 10000));
    }
    EXPECT_GE(player.Count(QStringLiteral("BrowserGetList")), 10) << "asked again every few seconds";
    EXPECT_EQ(list->EmptyMessage(), BrowserListFill::kNoAnswerMessage);
    lines = log.Containing(QStringLiteral("did not answer"));
  }
  ScriptRunner::SetTimeoutMs(limit);
  ScriptRunner::SetFake(fake);
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("The player did not answer for the browser's list \"Albums\"")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QLatin1String("Again "))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(lines[0])) << lines[1].toStdString();
}

// A list longer than any library's is refused where it passes its bound (the runner tells it as too
// long): the level says what the player did, the log says it once, nothing of it is kept, and the
// level is not asked for again by itself (the player would send the same, after the same wait),
// only when the user opens it again. Before, a list of 900 MB was converted for a minute, written
// into the cache's file, and the next start called that file damaged.
TEST_F(BrowserLoaders, AListLongerThanAnyLibrarysIsRefusedToldAndNotKept) {
  replies["BrowserGetList"] = "<alm>Blue</alm>";
  replies["BrowserGetListPlaylist"] = PlaylistTracksReply(3);
  const struct {
    const char* row;  // chosen at home
    QString operation;
    QString cacheKey;
  } cases[] = {
      {"Albums", "BrowserGetList", "alm"},              // a category
      {"Road Trip", "BrowserGetListPlaylist", "plsR"},  // a playlist, page first
  };
  Window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    BrowserCache::ClearCache();
    Browser::HistoryJumpTo(0);
    tooLong = {c.operation};
    QStringList lines;
    logged = &lines;
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    Choose(c.row);
    qInstallMessageHandler(before);
    logged = nullptr;
    EXPECT_FALSE(BrowserListFill::Pending());
    EXPECT_EQ(Browser::iHistoryPosition, 1);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->EmptyMessage(), BrowserListFill::kNoAnswerMessage);
    EXPECT_EQ(list->EmptyMessageSub, BrowserListFill::kTooLongAdvice);
    EXPECT_FALSE(BrowserCache::CacheKeys().contains(c.cacheKey));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QLatin1String("larger than any library"))) << lines[0].toStdString();

    // The player's statuses go on coming: nothing asks for the level again.
    Timer* reload = Window()->tmrDelayBrowserReload();
    reload->SetMode(Timer::ModeOff);
    Clock::AdvanceMilliseconds(BrowserListFill::RetryUnansweredAfterMs);
    Window()->browserPane().RetryRowsThePlayerLeft();
    EXPECT_EQ(reload->Mode(), Timer::ModeOff);
  }
  tooLong.clear();
}

TEST_F(BrowserLoaders, AddButtonsFollowThePlaylistsKind) {
  replies["BrowserGetListPlaylist"] = "<sng>x</sng><trackid>1</trackid><id>5</id>";
  struct Case {
    const char* id;
    bool add;
  };
  // The DJ list is the add target ("[default]"); movies, podcasts: no add. Unknown ids, plain,
  // smart playlists and folders: add.
  for (const Case c : {Case{"DJ", false}, Case{"MOV", false}, Case{"POD", false}, Case{"R", true}, Case{"S", true},
                       Case{"F", true}, Case{"unknown", true}}) {
    Browser::LoadPlaylist(c.id, "t", 0);
    ASSERT_EQ(list->rows.Title.back(), "x") << c.id;
    EXPECT_EQ(list->rows.ButtonAdd.back(), c.add ? "add" : "") << c.id;
    EXPECT_TRUE(list->rows.ButtonPlay.back()) << c.id;
  }
}

TEST_F(BrowserLoaders, KioskPlayButtonsOnlyInThePlayingAndTargetPlaylists) {
  kiosk = true;
  BrowserPreferences::KioskCanChangePlaylist = false;
  BrowserPreferences::TargetPlaylistID = "M";
  Playing().sCurrentPlaylistID = "R";
  replies["BrowserGetListPlaylist"] = "<sng>x</sng><trackid>1</trackid><id>5</id>";
  struct Case {
    bool allowControl;
    const char* id;
    bool play;
  };
  for (const Case c : {Case{true, "R", true}, Case{true, "M", true}, Case{true, "S", false}, Case{false, "R", false}}) {
    Preferences::KioskAllowControl = c.allowControl;
    Browser::LoadPlaylist(c.id, "t", 0);
    EXPECT_EQ(list->rows.ButtonPlay.back(), c.play) << c.id << c.allowControl;
  }
  // A folder's child playlist plays only when it is the target.
  Browser::LoadPlaylist("F", "Mixes", 0);
  EXPECT_TRUE(list->rows.ButtonPlay[0]);
}

TEST_F(BrowserLoaders, RadioLevelsGoToTheRadioListingsWithoutATrackScript) {
  for (const char* id : {"radio_favs", "radio_recent", "radio_", "radio_123"}) {
    Browser::LoadPlaylist(id, "Radio", 0);
  }
  EXPECT_EQ(Count("BrowserGetListPlaylist"), 0);
}

TEST_F(BrowserLoaders, APlaylistLoadedIntoAnEmptyListOpensNoLevel) {
  list->DeleteAllRows();
  replies["BrowserGetListPlaylist"] = "<sng>x</sng><trackid>1</trackid><id>5</id>";
  Browser::LoadPlaylist("R", "Road Trip", 0);
  EXPECT_EQ(Browser::HistoryLastIndex(), 0);
  EXPECT_EQ(Titles(), QStringList{"x"});
}

TEST_F(BrowserLoaders, ASearchIsReusedFor60SecondsAndAnErrorIsNotKept) {
  replies["BrowserDoSearch"] = "<sng>Rain</sng><id>4</id>";
  Browser::LoadSearch("rain", QString(), QString(), false);
  EXPECT_EQ(LastArg("BrowserDoSearch"), "allallL:rain");
  EXPECT_EQ(Titles(), QStringList{"Rain"});
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Search"}));
  EXPECT_EQ(Browser::sHistoryKind.last(), "search_all");
  for (const auto& [after, fetches] : std::vector<std::pair<qint64, int>>{{60, 1}, {61, 2}}) {
    seconds += after;
    Browser::LoadSearch("rain", QString(), QString(), false);
    EXPECT_EQ(Count("BrowserDoSearch"), fetches) << after;
  }
  EXPECT_EQ(Browser::HistoryLastIndex(), 1);  // typing on replaces the search level

  replies["BrowserDoSearch"] = "err";
  Browser::LoadSearch("storm", QString(), QString(), false);
  EXPECT_EQ(list->EmptyMessage(), "0 Results Found");
  Browser::LoadSearch("storm", QString(), QString(), false);
  EXPECT_EQ(Count("BrowserDoSearch"), 4);

  Browser::LoadSearch(QString(), QString(), QString(), false);
  EXPECT_EQ(Count("BrowserDoSearch"), 4);
  EXPECT_EQ(list->EmptyMessage(), "Enter Text to Search iTunes");
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Search"}));
}

TEST_F(BrowserLoaders, ASearchWithinARowOpensALevelAndPlayModeLeavesTheListAlone) {
  replies["BrowserGetList"] = "<alm>Blue</alm>";
  Choose("Albums");
  replies["BrowserDoSearch"] = "<sng>b</>a</sng><id>2</>1</id>";
  Choose("Blue");
  EXPECT_EQ(LastArg("BrowserDoSearch"), "almallL:Blue");
  EXPECT_EQ(Titles(), (QStringList{"b", "a"}));  // the reply's order
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Albums", "Blue"}));
  EXPECT_EQ(Browser::sHistoryKind.last(), "alm");

  const QStringList shown = Titles();
  Browser::LoadSearch("Blue", "almall", QString(), true);
  EXPECT_EQ(LastArg("BrowserCreatePlaylist"), "anyTrack 2 1");
  EXPECT_EQ(Titles(), shown);
  EXPECT_EQ(Browser::HistoryLastIndex(), 2);
  replies["BrowserDoSearch"] = "<sng></sng>";
  seconds += 1000;
  Browser::LoadSearch("Nothing", "almall", QString(), true);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_EQ(LastArg("BrowserCreatePlaylist"), "");
}

// A typed search after a playlist was opened searches and plays the library, not that playlist:
// its level carries no target, so its songs play as the shown songs, and an album found is
// searched in the source playlist.
TEST_F(BrowserLoaders, ATypedSearchAfterAPlaylistHasNoPlaylistTarget) {
  replies["BrowserGetListPlaylist"] = "<sng>Road Song</sng><trackid>5</trackid><id>50</id>";
  Choose("Road Trip");
  Browser::HistoryJumpTo(0);
  replies["BrowserDoSearch"] = "<alm>Velvet Streets</alm><sng>Careless Heart</>Heart Two</sng><id>7</>8</id>";
  Browser::LoadSearch("heart", QString(), QString(), false);
  EXPECT_EQ(Browser::sHistoryTarget, (QStringList{"", ""}));
  calls.clear();
  Choose("Careless Heart");
  EXPECT_EQ(Ops(), QStringList{"BrowserCreatePlaylist"});
  EXPECT_TRUE(LastArg("BrowserCreatePlaylist").startsWith("7 ")) << LastArg("BrowserCreatePlaylist").toStdString();
  Choose("Velvet Streets");
  EXPECT_EQ(LastArg("BrowserDoSearch"), "almallL:Velvet Streets");
}

// The playlist list changed (playing search results makes a playlist): the rebuilt path keeps the
// typed search, searched again for the text the field shows, with its selected row.
TEST_F(BrowserLoaders, ARebuiltPathSearchesATypedSearchAgain) {
  TextField field;
  Browser::editSearch = &field;
  replies["BrowserDoSearch"] = "<sng>Rain</>Rain Two</sng><id>4</>5</id>";
  Browser::LoadSearch("rain", QString(), QString(), false);
  list->SetListIndex(1, false, false);
  calls.clear();
  Browser::ReloadList();
  EXPECT_EQ(LastArg("BrowserDoSearch"), "allallL:rain");
  EXPECT_EQ(Browser::sHistoryTitle, (QStringList{"Home", "Search"}));
  EXPECT_EQ(Browser::iHistoryPosition, 1);
  EXPECT_EQ(Titles(), (QStringList{"Rain", "Rain Two"}));
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(field.Text(), "rain");
  Browser::editSearch = nullptr;
}

// Typed search results are a list of their own each time: they open at the top with no row
// selected, whatever row of earlier results was selected.
TEST_F(BrowserLoaders, TypedSearchResultsOpenAtTheTop) {
  QStringList titles, ids;
  for (int i = 0; i < 40; ++i) {
    titles << QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0'));
    ids << QString::number(100 + i);
  }
  replies["BrowserDoSearch"] = "<sng>" + titles.join("</>") + "</sng><id>" + ids.join("</>") + "</id>";
  list->resize(300, 200);
  Browser::LoadSearch("song", QString(), QString(), false);
  ASSERT_EQ(list->ListCount(), 40);
  list->SetListIndex(30, false, false);
  list->SetScrollPosition(0.8);
  Browser::StoreListSelection();
  Browser::LoadSearch("son", QString(), QString(), false);
  ASSERT_EQ(list->ListCount(), 40);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->ScrollPosition(), 0);
}

// A level opened from a category value carries the value row's tag (a track's id) as its target:
// an album opened or played there is searched in the source playlist, not in that "playlist".
TEST_F(BrowserLoaders, AnAlbumBelowAnArtistIsSearchedAndPlayedInTheSourcePlaylist) {
  replies["BrowserGetList"] = "<art>Amber Static</art><tid>1024</tid>";
  Choose("Artists");
  replies["BrowserDoSearch"] = "<alm>Velvet Streets</>Velvet Streets</alm><sng>a</>b</sng><id>7</>8</id>";
  Choose("Amber Static");
  EXPECT_EQ(LastArg("BrowserDoSearch"), "artallL:Amber Static");
  ASSERT_EQ(Browser::sHistoryTarget.last(), "1024");
  Choose("Velvet Streets");
  EXPECT_EQ(LastArg("BrowserDoSearch"), "almallL:Velvet Streets");
  EXPECT_EQ(Titles(), (QStringList{"Velvet Streets", "a", "b"}));

  // Its play button, back on the artist's level.
  Browser::HistoryBack();
  const int album = Titles().indexOf("Velvet Streets");
  ASSERT_GE(album, 0);
  calls.clear();
  Browser::PlayFromList(album);
  EXPECT_EQ(Ops(), (QStringList{"BrowserDoSearch", "BrowserCreatePlaylist"}));
  EXPECT_EQ(LastArg("BrowserDoSearch"), "almallL:Velvet Streets");
  EXPECT_EQ(LastArg("BrowserCreatePlaylist"), "anyTrack 7 8");
}

TEST_F(BrowserLoaders, APodcastPlaylistListsItsShows) {
  replies["BrowserDoSearch"] = "<alm>Show A</>Show A</alm><sng>e1</>e2</sng><id>1</>2</id>";
  list->AddRow("Podcasts", "POD", "pls", false, nullptr);
  Choose("Podcasts");
  EXPECT_EQ(LastArg("BrowserDoSearch"), "plsalmPOD:POD");
  EXPECT_EQ(list->rows.Note[0], "2 shows");
  EXPECT_EQ(list->rows.ButtonAdd[1], "");  // no add from a podcast scope

  // A movie scope offers no add either; a scope the playlist list does not know is the source
  // playlist, which does.
  replies["BrowserDoSearch"] = "<sng>m</sng><id>1</id>";
  for (const auto& [scope, add, asked] : std::vector<std::tuple<QString, QString, QString>>{
           {"MOV", "", "almallMOV:m"}, {"unknown", "add", "almallL:m"}}) {
    Browser::LoadSearch("m", "almall", scope, false);
    ASSERT_EQ(Titles(), QStringList{"m"});
    EXPECT_EQ(list->rows.ButtonAdd[0], add) << scope.toStdString();
    EXPECT_EQ(LastArg("BrowserDoSearch"), asked);
  }
}

}  // namespace
