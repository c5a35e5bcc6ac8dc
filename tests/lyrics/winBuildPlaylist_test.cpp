// The lyrics playlist window against a fake player: its layouts, the button, closing, and the
// builder's batches, statuses, failures and stops.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "bridge/GlobalModule_iTunes.h"
#include "lyrics/winBuildPlaylist.h"
#include "platform/CooperativeThread.h"
#include "platform/Dialogs.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "platform/Timer.h"
#include "support/TestEnvironment.h"

namespace {

// Gives the ids as text from "1" to "n", so a batch can be cut out by position: Ids(20).mid(10) is
// "11" to "20". With n = 0 the list is empty.
QStringList Ids(int n) {
  QStringList ids;
  for (int i = 1; i <= n; ++i) ids << QString::number(i);
  return ids;
}

class BuildPlaylistWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = true;
    TestEnvironment::ClearRecordedDialogs();
    // The fake stands in for the player's scripts and records what the builder sends. It reads the
    // fixture's window pointer, so that pointer has to be valid while a build is running. An
    // operation not named here gets an answered reply with empty text.
    previousFake = ScriptRunner::SetFake([this](const QString& operation, const QVariantList& arguments) {
      const QString arg = arguments.value(0).toString();
      ScriptReply reply;
      reply.answered = true;
      if (operation == QLatin1String("LyrScptGetTrackIDList")) {
        reply.text = listReply;
      } else if (operation == QLatin1String("LyrScptGetHasLyrics")) {
        asked << arg;
        // Taken before this batch is answered, so entry i shows the status left by the batches
        // before it.
        statusAtAsk << window->sStatusText;
        // The request is already in the list, so the hook gets a batch number that starts at 1. It
        // runs before the reply is handed back, which lets a test press Stop or close the window
        // in the middle of a batch.
        if (onAsk) onAsk(int(asked.size()));
        const QStringList batch = arg.split(QLatin1Char(' '));
        QStringList answers;
        for (const QString& id : batch)
          answers << (withLyrics.contains(id) ? QStringLiteral("true") : QStringLiteral("false"));
        // The size is at least 1 here, so the default 0 matches no batch. Dropping one answer
        // leaves, say, 9 answers for 10 ids.
        if (asked.size() == dropAnswerInBatch) answers.removeLast();
        reply.text = answers.join(QStringLiteral("</>")).toUtf8();
        // With silentBatch at 0 the reply counts as answered; otherwise the batch of that number
        // goes unanswered and its text is emptied.
        reply.answered = !silentBatch || asked.size() != silentBatch;
        if (!reply.answered) reply.text.clear();
      } else if (operation == QLatin1String("LyrScptCreatePlaylist")) {
        created << arg;
        statusAtCreate = window->sStatusText;
      }
      return reply;
    });
    // Made last, when the probe, the responsive flag and the fake are already in place for it.
    window = winBuildPlaylist::Instance();
  }
  // Closing under the quitting flag avoids the question that a running build would raise. The
  // window must be gone before the fake is taken away, because the fake captures this fixture and
  // a builder still at work could call it.
  void TearDown() override {
    if (window) {
      Dialogs::SetQuitting(true);
      window->close();
      Dialogs::SetQuitting(false);
    }
    WaitGone(5000);
    winBuildPlaylist::SetCompletionSounds(nullptr);
    ScriptRunner::SetFake(previousFake);
    ProcessServices::SetPlayerProbeForTest({});
    GlobalModule::iTunesResponsive = false;
    TestEnvironment::SetQuestionAnswer(0);
  }
  // Closed windows go by deleteLater, which the test's short event loops do not run by themselves.
  bool WaitGone(int ms) {
    return TestEnvironment::WaitUntil(
        [this] {
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          return window.isNull();
        },
        ms);
  }
  // Ids(3) becomes "<id>1</>2</>3</id>", and an empty list becomes "<id></id>", which still
  // carries the tag and so differs from a failed reply.
  void SetList(const QStringList& ids) { listReply = "<id>" + ids.join(QStringLiteral("</>")).toUtf8() + "</id>"; }
  // Both conditions are needed: the flag tells the window's state, the other whether the builder
  // is still at work. The window is dereferenced, so a test in which it goes away during the wait
  // uses WaitGone instead.
  bool WaitForFinish() {
    return TestEnvironment::WaitUntil([this] { return !window->bBuilding && !window->BuilderActive(); }, 5000);
  }
  void ExpectOpenLayout() {
    EXPECT_EQ(window->height(), 199);
    EXPECT_EQ(window->width(), 374);
    EXPECT_EQ(window->btnOK()->y(), 167);
    EXPECT_EQ(window->stStatus()->y(), 167);
    // isVisibleTo tells whether the control would show along with its window, so the check does
    // not depend on the window being on screen.
    EXPECT_FALSE(window->prog()->isVisibleTo(window));
    EXPECT_FALSE(window->stMessage3()->isVisibleTo(window));
    EXPECT_TRUE(window->stMessage2()->isVisibleTo(window));
    EXPECT_EQ(window->btnOK()->text(), QStringLiteral("Build Playlist"));
    EXPECT_TRUE(window->btnOK()->isDefault());
  }

  // Becomes null by itself when the window is deleted, which is what WaitGone watches and TearDown
  // tests.
  QPointer<winBuildPlaylist> window;
  ScriptRunner::Fake previousFake;
  QByteArray listReply;
  QStringList withLyrics;
  QStringList asked, statusAtAsk, created;
  QString statusAtCreate;
  // Number of the batch, from 1, whose last answer is left out; 0 leaves all batches whole.
  int dropAnswerInBatch = 0;
  int silentBatch = 0;
  std::function<void(int batch)> onAsk;
};

TEST_F(BuildPlaylistWindow, OpensInTheOpenLayoutAndAgainAfterAClose) {
  ExpectOpenLayout();
  EXPECT_EQ(window->stStatus()->text(), QString());
  EXPECT_FALSE(window->bBuilding);
  EXPECT_FALSE(window->tmrAutoClose()->IsRunning() || window->tmrFinishup()->IsRunning() ||
               window->tmrUpdateStatus()->IsRunning());
  // The same window while it is open.
  EXPECT_EQ(winBuildPlaylist::Instance(), window.data());
  window->close();
  // The instance is given up at once on closing, before the object itself is deleted, so the next
  // Instance() call makes a new window.
  EXPECT_FALSE(winBuildPlaylist::HasInstance());
  ASSERT_TRUE(WaitGone(2000));
  window = winBuildPlaylist::Instance();
  ExpectOpenLayout();
}

TEST_F(BuildPlaylistWindow, RefusedAccessKeepsTheOpenLayoutAndALaterClickBuilds) {
  GlobalModule::iTunesResponsive = false;
  window->btnOK_Action();
  EXPECT_EQ(window->stStatus()->text(), QStringLiteral("Couldn't Access iTunes"));
  EXPECT_FALSE(window->bBuilding);
  ExpectOpenLayout();
  GlobalModule::iTunesResponsive = true;
  SetList(Ids(3));
  window->btnOK_Action();
  EXPECT_EQ(window->stStatus()->text(), QStringLiteral("Loading..."));
  // The building layout is 70 lower than the open one: 199 - 70 = 129 for the window and 167 - 70
  // = 97 for the button.
  EXPECT_EQ(window->height(), 129);
  EXPECT_EQ(window->btnOK()->y(), 97);
  EXPECT_EQ(window->stStatus()->y(), 68);
  EXPECT_EQ(window->stStatus()->width(), 219);
  EXPECT_EQ(window->btnOK()->text(), QStringLiteral("Stop"));
  // Lets the small build run out, so that TearDown does not meet it halfway.
  ASSERT_TRUE(WaitForFinish());
}

// 25 tracks: three batches, each id asked once, the statuses, and the playlist of those found;
// then the button rests, the window beeps (no sound to play here) and closes by itself.
TEST_F(BuildPlaylistWindow, BuildsInBatchesAndClosesAfterTheFinish) {
  SetList(Ids(25));
  withLyrics = {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("25")};
  window->btnOK_Action();
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(asked, (QStringList{Ids(10).join(' '), Ids(20).mid(10).join(' '), Ids(25).mid(20).join(' ')}));
  ASSERT_EQ(statusAtAsk.size(), 3);
  EXPECT_EQ(statusAtAsk[0], QStringLiteral("Loading..."));
  // Of the first ten ids only 3 has lyrics, hence 1. Id 12 in the second batch makes it 2 by the
  // third request. One finished batch does not yet give a time, so the placeholder stands there.
  EXPECT_EQ(statusAtAsk[1], QStringLiteral("10 of 25\r1 with lyrics\rCalculating... remaining"));
  EXPECT_TRUE(statusAtAsk[2].startsWith(QStringLiteral("20 of 25\r2 with lyrics\r"))) << statusAtAsk[2].toStdString();
  EXPECT_TRUE(statusAtAsk[2].endsWith(QStringLiteral(" remaining")));
  EXPECT_EQ(statusAtCreate, QStringLiteral("Building Playlist... ( 3 tracks )"));
  EXPECT_EQ(created, QStringList{QStringLiteral("TRUE 3 12 25")});
  // One entry for each batch: 10 + 10 + 5 tracks make 3.
  EXPECT_EQ(window->groupTime.size(), 3);
  EXPECT_TRUE(window->sTimeEstimate.isEmpty());

  // The end of the build and the finishing step are separate: WaitForFinish can return before the
  // finishing timer has fired, so the auto-close timer has to be awaited.
  ASSERT_TRUE(TestEnvironment::WaitUntil([this] { return window->tmrAutoClose()->IsRunning(); }, 2000));
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  EXPECT_EQ(window->btnOK()->text(), QStringLiteral("Build Playlist"));
  EXPECT_FALSE(window->btnOK()->isEnabled());
  EXPECT_EQ(window->stStatus()->text(), QStringLiteral("Building Playlist... ( 3 tracks )"));
  EXPECT_TRUE(WaitGone(4000));
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

// An empty list is a valid answer, unlike a failed one: no batch is asked, yet the playlist is
// still created, with nothing after "TRUE ".
TEST_F(BuildPlaylistWindow, EmptyListMakesAnEmptyPlaylist) {
  SetList({});
  window->btnOK_Action();
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(created, QStringList{QStringLiteral("TRUE ")});
  EXPECT_EQ(statusAtCreate, QStringLiteral("Building Playlist... ( 0 tracks )"));
  EXPECT_TRUE(window->groupTime.isEmpty());
}

// A batch whose answers cannot be matched to its ids takes none of them and says so at the end.
TEST_F(BuildPlaylistWindow, UnmatchedAnswersAreReportedNotTaken) {
  SetList(Ids(12));
  withLyrics = {QStringLiteral("1"), QStringLiteral("11")};
  // Batch 1 returns 9 answers for 10 ids, so id 1 is lost although it has lyrics, and the status
  // counts all 10 tracks of the batch. Batch 2 holds ids 11 and 12 and is matched as usual.
  dropAnswerInBatch = 1;
  window->btnOK_Action();
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(created, QStringList{QStringLiteral("TRUE 11")});
  EXPECT_EQ(statusAtCreate, QStringLiteral("Building Playlist... ( 1 tracks )\r10 tracks could not be checked"));
}

// No list, or no answer from the player: nothing is created (the player's playlist would be
// emptied) and the window returns to its open state with the access message.
TEST_F(BuildPlaylistWindow, FailuresCreateNothingAndReturnToTheOpenState) {
  struct Case {
    const char* what;
    QByteArray list;
    int silent;
  };
  const Case cases[] = {
      {"a reply without the id tag", "error: playlist not found", 0},
      {"no answer for a batch", "<id>1</>2</>3</id>", 1},
  };
  // The cases share one window, so the second also shows that a click after a failure starts a new
  // build.
  for (const Case& c : cases) {
    created.clear();
    // The fake numbers batches by the size of this list; without clearing it, the silent batch of
    // a later case could be missed.
    asked.clear();
    listReply = c.list;
    silentBatch = c.silent;
    window->btnOK_Action();
    ASSERT_TRUE(WaitForFinish()) << c.what;
    // The open layout comes back through the finishing timer, so it is checked after that timer
    // has stopped.
    ASSERT_TRUE(TestEnvironment::WaitUntil([this] { return !window->tmrFinishup()->IsRunning(); }, 2000));
    EXPECT_TRUE(created.isEmpty()) << c.what;
    ExpectOpenLayout();
    EXPECT_EQ(window->stStatus()->text(), QStringLiteral("Couldn't Access iTunes")) << c.what;
    EXPECT_TRUE(window->btnOK()->isEnabled());
  }
}

// Stop while a batch's reply is under way: that reply is dropped and nothing is created.
TEST_F(BuildPlaylistWindow, StopMidBatchCreatesNothing) {
  SetList(Ids(30));
  withLyrics = {QStringLiteral("2")};
  onAsk = [this](int batch) {
    // While building, the same button means Stop, so this second click ends the build before batch
    // 2 gets its reply.
    if (batch == 2) window->btnOK_Action();
  };
  window->btnOK_Action();
  ASSERT_TRUE(TestEnvironment::WaitUntil([this] { return !window->BuilderActive(); }, 5000));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(created.isEmpty());
  // A stopped build skips the finishing step, so there is no sound and no automatic closing.
  EXPECT_FALSE(window->tmrFinishup()->IsRunning());
  EXPECT_FALSE(window->bBuilding);
  ExpectOpenLayout();
  EXPECT_EQ(window->stStatus()->text(), QString());
}

TEST_F(BuildPlaylistWindow, ClosingDuringABuildAsks) {
  SetList(Ids(40));
  window->btnOK_Action();
  ASSERT_TRUE(window->bBuilding);
  // Cancel: the window stays and the build goes on to its end.
  TestEnvironment::SetQuestionAnswer(1);
  window->close();
  ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_EQ(TestEnvironment::RecordedMessages()[0],
            QStringLiteral("Closing this window will stop the playlist building, are you sure you want to do this?"));
  EXPECT_TRUE(winBuildPlaylist::HasInstance());
  ASSERT_TRUE(WaitForFinish());
  // 40 tracks make 4 batches, so refusing to close lost none of them.
  EXPECT_EQ(asked.size(), 4);
  EXPECT_EQ(created.size(), 1);
}

// "Close" while a reply is under way: the build stops, and the window goes only once the builder
// has let go of it.
TEST_F(BuildPlaylistWindow, ClosingStopsTheBuildAndWaitsForTheBuilder) {
  SetList(Ids(40));
  TestEnvironment::SetQuestionAnswer(0);
  bool aliveAfterClose = false;
  onAsk = [this, &aliveAfterClose](int batch) {
    if (batch != 2) return;
    window->close();
    // Gives a pending deletion its chance to run inside the request, so a window still alive here
    // is one being held for the builder.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    aliveAfterClose = !window.isNull();
  };
  window->btnOK_Action();
  ASSERT_TRUE(WaitGone(5000));
  EXPECT_TRUE(aliveAfterClose);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(created.isEmpty());
}

TEST_F(BuildPlaylistWindow, QuittingDuringABuildDoesNotAsk) {
  SetList(Ids(40));
  window->btnOK_Action();
  Dialogs::SetQuitting(true);
  window->close();
  // The flag can be dropped straight away, as the decision not to ask is made inside close().
  Dialogs::SetQuitting(false);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  ASSERT_TRUE(WaitGone(5000));
  EXPECT_TRUE(created.isEmpty());
}

TEST_F(BuildPlaylistWindow, StatusReachesTheControlsThroughTheTimer) {
  window->sTimeEstimate.clear();
  // The estimate also reads the list of batch times, so a build of 25 batches is imitated here
  // without running one.
  window->groupTime = QList<qint64>(25, 0);
  window->UpdateTimeEstimate(10, 2, 600);
  EXPECT_EQ(window->sTimeEstimate, QStringLiteral("2:18"));
  window->UpdateTimeEstimate(10, 0, 0);
  EXPECT_EQ(window->sTimeEstimate, QStringLiteral("Calculating..."));
  window->sStatusText = QStringLiteral("7 of 9\r2 with lyrics");
  window->progressMax = 9;
  window->progressValue = 7;
  // Called by hand in place of a timer tick: it copies the text and the progress fields to the
  // controls and turns "\r" into "\n" for the label.
  window->tmrUpdateStatus_Action();
  EXPECT_EQ(window->stStatus()->text(), QStringLiteral("7 of 9\n2 with lyrics"));
  EXPECT_EQ(window->prog()->maximum(), 9);
  EXPECT_EQ(window->prog()->value(), 7);
}

// Every matching sound is played in turn; with one played there is no beep.
TEST_F(BuildPlaylistWindow, FinishPlaysTheCompletionSounds) {
  struct Sounds : winBuildPlaylist::CompletionSounds {
    // Points to a list in the test, because the window's class takes ownership of this object and
    // the test keeps no hold on it. TearDown clears the sounds again.
    QStringList* played;
    explicit Sounds(QStringList* p) : played(p) {}
    QStringList Find() override { return {QStringLiteral("complete.aif"), QStringLiteral("Complete2.aif")}; }
    bool Play(const QString& item) override {
      *played << item;
      return true;
    }
  };
  QStringList played;
  winBuildPlaylist::SetCompletionSounds(std::make_unique<Sounds>(&played));
  // Runs the finishing step directly, without a build; the sounds are played before it returns.
  window->tmrFinishup_Action();
  EXPECT_EQ(played, (QStringList{QStringLiteral("complete.aif"), QStringLiteral("Complete2.aif")}));
  EXPECT_TRUE(window->tmrAutoClose()->IsRunning());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);
}

}  // namespace
