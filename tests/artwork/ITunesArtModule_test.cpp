// Handing a store picture to the main window: names corrected only when they differ, the pull timer
// only for a download, the length in seconds, and nothing at all from a lookup that was cancelled.
#include <gtest/gtest.h>

#include "artwork/ArtworkFixture.h"
#include "artwork/ITunesArtModule.h"
#include "core/TrackDisplayModule.h"

namespace {

// Checks how a picture found by the store lookup reaches the pending track. SetUp starts a lookup
// and makes iStartedGeneration equal to iLookupGeneration; while the two agree, sendImageToMain
// delivers, and the tests read names, file, address and duration from State().que and ask
// PullArmed about the timer. One test breaks that agreement to play a late answer. A separate
// plain test covers turning the store's milliseconds into seconds text.
class Handover : public ArtworkTest {
 protected:
  void SetUp() override {
    ArtworkTest::SetUp();
    TrackDisplayModule::sTrackLine1 = QStringLiteral("nam");
    State().que.title = QStringLiteral("harbour lights");
    State().que.artist = QStringLiteral("JUNIPER HALE");
    State().que.album = QStringLiteral("Northern Rooms");
    State().iTrackKind = 1;
    State().que.url = QStringLiteral("http://stream.example.test/");
    ITunesArtModule::DoLookup(State().que.title, State().que.artist, State().que.album);
    // The store's lookup is the one whose picture arrives (one that gave up has handed over to the
    // web shop, which started a lookup of its own).
    AlbumArt::CancelAmazonSearch();
    // Read after the two calls above, since they may move the counter; with a stale number the
    // handovers in the tests would deliver nothing.
    ITunesArtModule::iStartedGeneration = AlbumArt::iLookupGeneration;
    // A text that no test hands over, so finding it later means the row was not refilled.
    window->trackView()->SetText(0, QStringLiteral("shown"));
    file = QFileInfo(ArtPath(QStringLiteral("store")));
  }
  QFileInfo file;
};

TEST_F(Handover, NamesEqualButForCaseAreKeptAndTheDownloadArrivesThroughTheTimer) {
  ITunesArtModule::sendImageToMain(file, QStringLiteral("http://store/t"), QStringLiteral("229500"), true,
                                   QStringLiteral("Harbour Lights"), QStringLiteral("Juniper Hale"),
                                   QStringLiteral("northern rooms"));
  EXPECT_EQ(State().que.title, QStringLiteral("harbour lights"));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("shown"));  // not reloaded
  EXPECT_EQ(State().que.file, file.absoluteFilePath());
  EXPECT_EQ(State().que.iTunesURL, QStringLiteral("http://store/t"));
  // 229500 ms is kept as the text 229.5 on the track and as the number 229.5 in the player.
  EXPECT_EQ(State().que.storeTrackDuration, QStringLiteral("229.5"));
  EXPECT_EQ(window->cPlayer()->Duration, 229.5);
  EXPECT_TRUE(PullArmed());
}

TEST_F(Handover, AnotherTitleReloadsTheNamesThenArmsTheTimer) {
  ITunesArtModule::sendImageToMain(file, QStringLiteral("u"), QStringLiteral("1000"), true,
                                   QStringLiteral("Harbour Lights (Remastered)"), QStringLiteral("Juniper Hale"),
                                   QStringLiteral("Northern Rooms"));
  EXPECT_EQ(State().que.title, QStringLiteral("Harbour Lights (Remastered)"));
  // The artist differed from JUNIPER HALE only by case, yet the new spelling is taken: a title
  // that really differs brings the artist along with it.
  EXPECT_EQ(State().que.artist, QStringLiteral("Juniper Hale"));
  EXPECT_EQ(window->trackView()->Text(0), QStringLiteral("Harbour Lights (Remastered)"));
  EXPECT_TRUE(PullArmed());
}

TEST_F(Handover, ACacheHitNeverArmsTheTimerAndEndsTheProgress) {
  // Starts from a value other than 0, so the 0 expected below must come from the handover.
  np().SetProgress(-1);
  ITunesArtModule::sendImageToMain(file, QStringLiteral("u"), QString(), false, QStringLiteral("x"),
                                   QStringLiteral("y"), QStringLiteral("z"));
  EXPECT_FALSE(PullArmed());
  EXPECT_EQ(State().newPlayerProgress, 0);
  EXPECT_EQ(State().que.storeTrackDuration, QStringLiteral("0"));
}

// Qt leaves the absolute path of an empty QFileInfo undefined, so the empty path has to be passed
// on as empty text. The store address still arrives.
TEST_F(Handover, WithoutAFileThePathIsEmpty) {
  ITunesArtModule::sendImageToMain(QFileInfo(), QStringLiteral("u"), QStringLiteral("5"), true,
                                   QStringLiteral("harbour lights"), QStringLiteral("juniper hale"),
                                   QStringLiteral("northern rooms"));
  EXPECT_TRUE(State().que.file.isEmpty());
  EXPECT_EQ(State().que.iTunesURL, QStringLiteral("u"));
}

TEST_F(Handover, ALookupCancelledOrReplacedSinceItStartedDeliversNothing) {
  for (const auto& stop :
       {std::function<void()>(AlbumArt::CancelLookup), std::function<void()>(AlbumArt::doArtLookup)}) {
    ITunesArtModule::DoLookup(State().que.title, State().que.artist, State().que.album);
    const quint64 started = ITunesArtModule::iStartedGeneration;
    stop();
    ITunesArtModule::iStartedGeneration = started;  // the old lookup's answer arrives late
    // The replacing lookup may have set a file or armed the timer itself; both are reset so that
    // the checks see only what the late answer does.
    State().que.file.clear();
    window->tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
    ITunesArtModule::sendImageToMain(file, QStringLiteral("late"), QStringLiteral("1"), true, QStringLiteral("Other"),
                                     QStringLiteral("Other"), QStringLiteral("Other"));
    EXPECT_TRUE(State().que.file.isEmpty());
    EXPECT_NE(State().que.iTunesURL, QStringLiteral("late"));
    EXPECT_NE(State().que.title, QStringLiteral("Other"));
    EXPECT_FALSE(PullArmed());
  }
}

// Blanks around the number are ignored, empty or non-numeric text gives 0, and whole seconds carry
// no decimal point: 1000 becomes 1, while 1 becomes 0.001.
TEST(StoreDuration, MillisecondsBecomeSecondsText) {
  const struct {
    const char* ms;
    const char* seconds;
  } cases[] = {{"1500", "1.5"},     {"1000", "1"},  {"", "0"},       {"not a number", "0"},
               {"229500", "229.5"}, {"1", "0.001"}, {"  2000 ", "2"}};
  for (const auto& c : cases)
    EXPECT_EQ(ITunesArtModule::SecondsText(QString::fromUtf8(c.ms)), QString::fromUtf8(c.seconds)) << c.ms;
}

}  // namespace
