// The lyrics pane's commands against a fake player: text dropped or pasted is written back to the
// track that was on display when the command began, with the questions, the failures and the reload.
#include "core/Preferences.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "platform/Dialogs.h"

namespace {

class LyricsPaneCommands : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    saved = {Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::AskBeforeOverwriteLongField};
    Preferences::ShowInfo = false;
    Preferences::TrackInfoType = QStringLiteral("lyr");
    Preferences::AskBeforeOverwriteLongField = true;
    auto& track = PartTestAccess::State(window->nowPlaying());
    track.sCurrentTrackID = QStringLiteral("42");
    track.que.title = QStringLiteral("Song");
    track.iTrackKind = 0;
    replies[QStringLiteral("DoGetLongField")] = [this](const QStringList& args) {
      if (args.value(0) == QLatin1String("42 lyr")) return "<lyr>" + stored.toUtf8() + "</lyr>";
      if (args.value(0) == QLatin1String("42 des")) return QByteArray("<des>About it</des>");
      return QByteArray();
    };
    replies[QStringLiteral("DoSetLongField")] = [this](const QStringList& args) {
      if (!writeFails && args.value(0) == QLatin1String("42") && args.value(1) == QLatin1String("lyr"))
        stored = args.value(2);
      return writeFails ? QByteArray("error: locked") : QByteArray();
    };
    pane().ToggleInfo(QString(), false, false);
    ASSERT_EQ(view()->Text(), QStringLiteral("old words"));
    calls.clear();
  }
  void TearDown() override {
    TestEnvironment::InstallDialogRecorder();
    TestEnvironment::SetQuestionAnswer(0);
    std::tie(Preferences::ShowInfo, Preferences::TrackInfoType, Preferences::AskBeforeOverwriteLongField) = saved;
    PlayerBarTest::TearDown();
  }
  LyricsPane& pane() { return window->lyricsPane(); }
  cLyricsView* view() { return window->cLyrics(); }

  QString stored = QStringLiteral("old words");
  bool writeFails = false;
  std::tuple<bool, QString, bool> saved;
};

// No question when nothing would be lost; the write goes to the track and the pane shows it.
TEST_F(LyricsPaneCommands, WritesWithoutAskingWhenNothingIsLost) {
  view()->sRawText.clear();
  Q_EMIT view()->TextDropped(QStringLiteral("new words"));
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetLongField")), QStringList{QStringLiteral("42|lyr|new words")});
  EXPECT_EQ(view()->Text(), QStringLiteral("new words"));
  // The same text in other letters: written without a question, and shown as written.
  Q_EMIT view()->TextDropped(QStringLiteral("NEW WORDS"));
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_EQ(view()->Text(), QStringLiteral("NEW WORDS"));
}

TEST_F(LyricsPaneCommands, OverwriteAsksAndAlwaysApplyStopsAsking) {
  TestEnvironment::SetQuestionAnswer(2);  // Cancel
  Q_EMIT view()->TextDropped(QStringLiteral("dropped"));
  EXPECT_EQ(TestEnvironment::RecordedMessages(),
            QStringList{QStringLiteral("Are you sure you want to over-write the lyrics for Song?")});
  EXPECT_TRUE(CallsOf(QStringLiteral("DoSetLongField")).isEmpty());
  TestEnvironment::SetQuestionAnswer(1);  // Always Apply
  Q_EMIT view()->TextDropped(QStringLiteral("dropped"));
  EXPECT_FALSE(Preferences::AskBeforeOverwriteLongField);
  EXPECT_EQ(view()->Text(), QStringLiteral("dropped"));
  TestEnvironment::ClearRecordedDialogs();
  Q_EMIT view()->TextDropped(QStringLiteral("again"));
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_EQ(view()->Text(), QStringLiteral("again"));
}

TEST_F(LyricsPaneCommands, FailedWriteBeepsOnceAndChangesNothing) {
  struct Case {
    const char* what;
    bool answered;
  };
  for (const Case c : {Case{"the player says no", true}, Case{"no answer", false}}) {
    TestEnvironment::ClearRecordedDialogs();
    writeFails = c.answered;
    if (!c.answered) replies.remove(QStringLiteral("DoSetLongField"));
    calls.clear();
    Preferences::AskBeforeOverwriteLongField = false;
    Q_EMIT view()->TextDropped(QStringLiteral("lost?"));
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1) << c.what;
    EXPECT_EQ(view()->Text(), QStringLiteral("old words")) << c.what;
    EXPECT_EQ(window->nowPlaying().state().que.lyrics.toString(), QStringLiteral("old words")) << c.what;
    EXPECT_TRUE(CallsOf(QStringLiteral("DoGetLongField")).isEmpty()) << c.what;
  }
}

// The question is modal to the window only: the track or the tab may change before the answer.
// The write goes to the track and field of the moment the command began, and a pane now showing
// another track is not reloaded.
TEST_F(LyricsPaneCommands, ChangesDuringTheQuestionDoNotRedirectTheWrite) {
  Dialogs::SetQuestionHook([this](const Dialogs::Question& q) {
    EXPECT_EQ(q.sheetOf, window);
    Preferences::TrackInfoType = QStringLiteral("des");
    PartTestAccess::State(window->nowPlaying()).sCurrentTrackID = QStringLiteral("43");
    return 0;
  });
  Q_EMIT view()->TextDropped(QStringLiteral("for 42"));
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetLongField")), QStringList{QStringLiteral("42|lyr|for 42")});
  EXPECT_TRUE(CallsOf(QStringLiteral("DoGetLongField")).isEmpty());
  EXPECT_EQ(view()->Text(), QStringLiteral("old words"));
}

TEST_F(LyricsPaneCommands, ClearAsksThenEmptiesTheField) {
  TestEnvironment::SetQuestionAnswer(1);  // Cancel
  Q_EMIT view()->ButtonClicked(QStringLiteral("clr"), 0, 0);
  EXPECT_EQ(TestEnvironment::RecordedMessages(),
            QStringList{QStringLiteral("Are you sure you want to clear the lyrics for Song?")});
  EXPECT_TRUE(CallsOf(QStringLiteral("DoSetLongField")).isEmpty());
  TestEnvironment::SetQuestionAnswer(0);
  Q_EMIT view()->ButtonClicked(QStringLiteral("clr"), 0, 0);
  EXPECT_EQ(CallsOf(QStringLiteral("DoSetLongField")), QStringList{QStringLiteral("42|lyr|")});
  EXPECT_EQ(view()->Text(), QString());
  EXPECT_EQ(view()->EmptyMessage, QStringLiteral("No Lyrics\nDrop Text Here to Add"));
}

TEST_F(LyricsPaneCommands, NothingIsWrittenWithoutALibraryTrack) {
  auto& track = PartTestAccess::State(window->nowPlaying());
  // A stream refuses the drag; with no track on display a paste is ignored without a sound.
  track.iTrackKind = 1;
  EXPECT_TRUE(view()->DropText());
  EXPECT_TRUE(view()->PreventEdit());
  track.iTrackKind = 0;
  track.sCurrentTrackID.clear();
  EXPECT_TRUE(view()->DropText());
  Q_EMIT view()->TextDropped(QStringLiteral("pasted"));
  EXPECT_TRUE(CallsOf(QStringLiteral("DoSetLongField")).isEmpty());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);
  // A type other than lyrics or description is never written.
  track.sCurrentTrackID = QStringLiteral("42");
  Preferences::TrackInfoType = QStringLiteral("cmt");
  Q_EMIT view()->TextDropped(QStringLiteral("pasted"));
  EXPECT_TRUE(CallsOf(QStringLiteral("DoSetLongField")).isEmpty());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
}

}  // namespace
