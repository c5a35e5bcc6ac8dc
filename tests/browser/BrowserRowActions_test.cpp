// Choosing a row, its buttons, playing, adding, revealing and checking, against a fake player.
#include "BrowserLibraryFixture.h"

#include <utility>

#include "bridge/PlayerActionQueue.h"
#include "core/GlobalModule_System.h"
#include "support/HeldPlayer.h"

namespace {

class BrowserRowActions : public BrowserLibraryFixture {
 protected:
  // A playlist level of songs A, B, C (ids 1, 2, 3; entries 7, 8, 9) opened from Road Trip.
  void OpenRoadTrip() {
    replies["BrowserGetListPlaylist"] =
        "<sng>A</>B</>C</sng><trackid>1</>2</>3</trackid><id>7</>8</>9</id><enabled>true</>true</>false</enabled>";
    Choose("Road Trip");
    calls.clear();
  }
};

TEST_F(BrowserRowActions, NoSelectionBeepsAndKeepsThePullTriple) {
  Browser::sHistoryPullTitle = "kept";
  list->SetListIndex(-1, false, false);
  Browser::FireListAction();
  Browser::PlayFromList(-1);
  Browser::AddFromList(-1);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 3);
  EXPECT_EQ(Browser::sHistoryPullTitle, "kept");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(PollHurried());
}

TEST_F(BrowserRowActions, EachRowKindOpensOrPlaysItsOwnWay) {
  struct Case {
    const char* kind;
    const char* tag;
    const char* op;  // the operation the choice runs
    const char* arg;
  };
  const Case cases[] = {
      {"list_gnr", "", "BrowserGetList", "gnrL"},         {"pls", "R", "BrowserGetListPlaylist", "R"},
      {"pls", "POD", "BrowserDoSearch", "plsalmPOD:POD"}, {"art", "", "BrowserDoSearch", "artallL:Row"},
      {"sng", "5", "BrowserCreatePlaylist", ""},  // home has no playlist target: played as a new list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Browser::HistoryJumpTo(0);
    Browser::LoadBaseList();
    calls.clear();
    list->AddRow("Row", c.tag, c.kind, false, nullptr);
    Choose("Row");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, c.op);
    if (QByteArray(c.op) != "BrowserCreatePlaylist") {
      EXPECT_EQ(calls.front().arg, c.arg);
    }
    EXPECT_EQ(Browser::sHistoryPullKind, c.kind);
    EXPECT_EQ(Browser::sHistoryPullTarget, c.tag);
  }
  // A playlist id the list does not know opens nothing; an empty kind does nothing.
  Browser::LoadBaseList();
  calls.clear();
  list->AddRow("Gone", "nope", "pls", false, nullptr);
  list->AddRow("Blank", "", "", false, nullptr);
  const int levels = Browser::HistoryLastIndex();
  Choose("Gone");
  Choose("Blank");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Browser::HistoryLastIndex(), levels);
}

TEST_F(BrowserRowActions, ARowOfTheNextLevelGoesForwardInsteadOfLoading) {
  OpenRoadTrip();
  Browser::HistoryBack();
  Choose("Road Trip");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Titles(), (QStringList{"A", "B", "C"}));
}

TEST_F(BrowserRowActions, PlayingSendsWhatTheRowStandsFor) {
  // A playlist row plays the playlist from its start.
  list->SetListIndex(int(Titles().indexOf("Road Trip")), false, false);
  Browser::PlayFromList(-1);
  EXPECT_EQ(LastArg("BrowserPlayTrack"), ":R");
  EXPECT_TRUE(PollHurried());  // the status shows what started within a second
  // A song in a playlist: track, playlist, entry.
  OpenRoadTrip();
  Browser::PlayFromList(1);
  EXPECT_EQ(LastArg("BrowserPlayTrack"), "2:R:8");
  EXPECT_EQ(Count("BrowserGetTrackTags"), 1);  // asked whether it is a video
  EXPECT_TRUE(PollHurried());
  // With the player refused nothing plays, and the status poll still comes soon.
  RefuseAccess();
  calls.clear();
  Browser::PlayFromList(0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(PollHurried());
}

TEST_F(BrowserRowActions, ASongOfALevelWithoutAPlaylistPlaysTheShownSongsFromItself) {
  list->AddRow("Songs", QString(), "list_sng", false, nullptr);
  replies["BrowserGetListPlaylist"] = "<sng>A</>B</>C</sng><trackid>1</>2</>3</trackid><id>7</>8</>9</id>";
  Choose("Songs");
  calls.clear();
  Browser::PlayFromList(1);
  EXPECT_EQ(Ops(), QStringList{"BrowserCreatePlaylist"});
  EXPECT_EQ(LastArg("BrowserCreatePlaylist"), "2 1 2 3");
}

TEST_F(BrowserRowActions, ARowWithOnlyAnAddButtonIsAddedNotPlayed) {
  OpenRoadTrip();
  list->rows.ButtonPlay[0] = false;
  replies["BrowserAddTrack"] = "true";
  Browser::PlayFromList(0);
  EXPECT_EQ(Ops(), QStringList{"BrowserAddTrack"});
  EXPECT_FALSE(PollHurried());
}

TEST_F(BrowserRowActions, TheRandomStationCanBeTheLastRow) {
  OpenRoadTrip();
  Browser::RandomUnit = [] { return 0.999; };
  // The window's bar, as the player is asked to play and after: busy, then idle again.
  const ScriptRunner::Fake player = ScriptRunner::SetFake(nullptr);
  double progressWhilePlaying = 1;
  ScriptRunner::SetFake([&](const QString& op, const QVariantList& args) {
    if (op == "BrowserPlayTrack") progressWhilePlaying = Playing().newPlayerProgress;
    return player(op, args);
  });
  const int levels = Browser::HistoryLastIndex();
  Browser::SelectRandomAndPlay();
  EXPECT_EQ(LastArg("BrowserPlayTrack"), "3:R:9");
  EXPECT_EQ(progressWhilePlaying, -1);
  EXPECT_EQ(Playing().newPlayerProgress, 0);
  EXPECT_EQ(Browser::iHistoryPosition, levels - 1);  // back to the level that showed the category
}

TEST_F(BrowserRowActions, TheFirstUnplayedEpisodePlaysElseTheFirst) {
  OpenRoadTrip();
  list->rows.Unplayed[2] = true;
  Browser::SelectFirstUnplayedAndPlay();
  EXPECT_EQ(LastArg("BrowserPlayTrack"), "3:R:9");
  list->rows.Unplayed[2] = false;
  Browser::SelectFirstUnplayedAndPlay();
  EXPECT_EQ(LastArg("BrowserPlayTrack"), "1:R:7");
}

TEST_F(BrowserRowActions, AddingShowsThePlayersAnswerOrOffersANewPlaylist) {
  OpenRoadTrip();
  struct Case {
    const char* reply;
    int bezel;
  };
  for (const Case c : {Case{"true", 10}, Case{"dupe", 19}, Case{"false", 13}, Case{"", 13}}) {
    replies["BrowserAddTrack"] = c.reply;
    Browser::ListButtonAction(0, "add");
    EXPECT_EQ(LastArg("BrowserAddTrack"), "1:DJ");  // the default target, the DJ list
    EXPECT_EQ(Window().Bezel(), c.bezel) << c.reply;
  }
  // No target and a smart playlist playing: not tried; the dialog offers a new playlist.
  BrowserPreferences::TargetPlaylistID = "";
  Playing().sCurrentPlaylistID = "S";
  calls.clear();
  TestEnvironment::SetQuestionAnswer(0);
  Browser::AddFromList(1);
  EXPECT_EQ(Ops(), QStringList{"BrowserCreatePlaylist"});
  EXPECT_EQ(LastArg("BrowserCreatePlaylist"), "2 2");
  EXPECT_TRUE(TestEnvironment::RecordedMessages().last().startsWith("The song could not be added"));
  // Kiosk users who may not change the playlist see the refusal instead.
  kiosk = true;
  BrowserPreferences::KioskTargetPlaylistID = "";
  calls.clear();
  Window().HideBezel();
  Browser::AddFromList(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Window().Bezel(), 13);
  // Nothing playing and no target: tried with an empty playlist.
  kiosk = false;
  Playing().sCurrentPlaylistID.clear();
  Browser::AddFromList(2);
  EXPECT_EQ(LastArg("BrowserAddTrack"), "3:");
  // The contextual menu's playlist is always tried.
  Browser::AddTrackToPlaylist("3", "S", QString());
  EXPECT_EQ(LastArg("BrowserAddTrack"), "3:S");
}

TEST_F(BrowserRowActions, TheCheckBoxFlipsOnlyWhenThePlayerTookTheChange) {
  OpenRoadTrip();
  Browser::ListButtonAction(2, " checkbox");
  EXPECT_EQ(LastArg("BrowserToggleTrack"), "3:R:9");
  EXPECT_EQ(list->rows.RowChecked[2], true);
  // Refused, or no answer: the mark stays as the player has it.
  RefuseAccess();
  Browser::ListButtonAction(2, " checkbox");
  EXPECT_EQ(list->rows.RowChecked[2], true);
  EXPECT_EQ(Count("BrowserToggleTrack"), 1);
  GlobalModule::iTunesResponsive = true;
  answers = false;
  Browser::ListButtonAction(2, " checkbox");
  EXPECT_EQ(list->rows.RowChecked[2], true);
}

// A player that answers late: the click returns at once and the mark follows the answer, on the
// row that asked only, and only while that row still shows the same track.
TEST_F(BrowserRowActions, TheCheckBoxFollowsALateAnswerOnItsOwnRowOnly) {
  OpenRoadTrip();
  const ScriptRunner::Fake fake = ScriptRunner::SetFake(nullptr);
  {
    HeldPlayer player({QStringLiteral("BrowserToggleTrack")});
    ASSERT_TRUE(player.Listening());
    const auto answer = [&] {
      EXPECT_TRUE(
          TestEnvironment::WaitUntil([&] { return player.Waiting(QStringLiteral("BrowserToggleTrack")) == 1; }));
      player.Release();
      EXPECT_TRUE(TestEnvironment::WaitUntil([] { return !PlayerActionQueue::Busy(); }));
    };
    Browser::ListButtonAction(2, " checkbox");
    EXPECT_EQ(list->rows.RowChecked[2], false);  // not before the answer
    answer();
    EXPECT_EQ(list->rows.RowChecked[2], true);

    // The level is read again meanwhile and row 1 is another track now: its mark stays.
    Browser::ListButtonAction(1, " checkbox");
    list->rows.Tag[1] = QStringLiteral("99");
    answer();
    EXPECT_EQ(list->rows.RowChecked[1], true);
    list->rows.Tag[1] = QStringLiteral("2");

    // The list goes before the answer: nothing is touched.
    Browser::ListButtonAction(0, " checkbox");
    list.reset();
    answer();
    EXPECT_EQ(player.Received(),
              (QStringList{QStringLiteral("BrowserToggleTrack 3:R:9"), QStringLiteral("BrowserToggleTrack 2:R:8"),
                           QStringLiteral("BrowserToggleTrack 1:R:7")}));
  }
  ScriptRunner::SetFake(fake);
}

TEST_F(BrowserRowActions, RevealsSendIdsOnly) {
  struct Case {
    const char* playlist;
    const char* track;
    bool inFinder;
    const char* op;
    const char* arg;
  };
  const Case cases[] = {
      {"R", "", false, "BrowserRevealPlaylist", "R"},
      {"", "5", true, "BrowserRevealFile", "5"},
      {"R", "5", false, "BrowserRevealSong", "R 5"},
      {"unknown", "5", false, "BrowserRevealSong", "L 5"},  // not a known playlist: the library
  };
  for (const Case& c : cases) {
    calls.clear();
    Browser::RevealTrack(c.playlist, c.track, c.inFinder);
    EXPECT_EQ(Ops(), QStringList{c.op}) << c.op;
    EXPECT_EQ(LastArg(c.op), c.arg);
  }
  GiveEntries({{"R", "Road Trip", "", 9, 0}});
  calls.clear();
  Browser::RevealTrack("", "5", false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
}

// "Show in Finder": the player answers with the track's file, which the file manager shows; no
// file (a stream) or a path that is not absolute shows nothing.
TEST_F(BrowserRowActions, ShowInFileManagerShowsThePlayersFile) {
  QStringList revealed;
  const auto saved = std::exchange(GlobalModule::RevealOverride, [&](const QString& path) { revealed << path; });
  for (const char* reply : {"/music/Road/A.m4a", "", "relative/A.m4a"}) {
    replies["BrowserRevealFile"] = QString::fromUtf8(reply);
    Browser::RevealTrack("", "5", true);
  }
  GlobalModule::RevealOverride = saved;
  EXPECT_EQ(revealed, QStringList{QStringLiteral("/music/Road/A.m4a")});
}

}  // namespace
