/*
 * Pins down the exact form of what is sent to the player, how its short replies are judged and how
 * long the status poll waits. Most requests pack their values into a single text, so the tests
 * compare whole strings, including separators, escapes and empty parts; a few send several typed
 * values. Replies are checked with the answered flag and the text varied separately. Nothing here
 * runs a player: the functions are called directly and their results compared.
 */
#include <gtest/gtest.h>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptReplies.h"
#include "bridge/StatusPoll.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. For an empty list
// value(0) yields an invalid variant and thus an empty string, so the size check is what tells "no
// argument" from "one empty text".
QString Only(const QVariantList& args) {
  EXPECT_EQ(args.size(), 1);
  return args.value(0).toString();
}

TEST(ScriptArguments, PackedTextsAreBuiltAsTheCallersSendThem) {
  // Each row pairs a builder's result with its one packed text. In "allallPL1:a:b" the first colon
  // ends the playlist id and the later one belongs to the word. Empty values keep their place: the
  // clicked "2", a space and the joined rows "", "", "1", "2" give "2   1 2", where the three
  // spaces show the two rows that are not songs.
  struct Case {
    QVariantList args;
    const char* expected;
  } cases[] = {
      {ScriptArguments::Action(5), "5"},
      {ScriptArguments::PlaybackPosition(215), "215"},
      {ScriptArguments::SetShuffle(true, QStringLiteral("PL1")), "shuffle_on PL1"},
      {ScriptArguments::SetShuffle(false, QStringLiteral("PL1")), "shuffle_off PL1"},
      {ScriptArguments::SetRepeat(0, QStringLiteral("PL1")), "loop_off PL1"},
      {ScriptArguments::SetRepeat(1, QStringLiteral("PL1")), "loop_all PL1"},
      {ScriptArguments::SetRepeat(2, QStringLiteral("PL1")), "loop_one PL1"},
      {ScriptArguments::ForwardKey(QStringLiteral("Q"), false, false, true), "q command shift"},
      {ScriptArguments::ForwardKey(QStringLiteral("k"), true, true, true), "k command option control shift"},
      {ScriptArguments::FadeDown(), "-1"},
      {ScriptArguments::FadeBack(QStringLiteral("65")), "65"},
      {ScriptArguments::VolumeFromSlider(30), "70"},
      {ScriptArguments::VolumeFromSlider(0), "100"},
      {ScriptArguments::VolumeFromSlider(100), ""},  // the pattern "#" writes no digit for zero
      {ScriptArguments::Rating(60, QStringLiteral("1234")), "60:1234"},
      {ScriptArguments::GetLongField(QStringLiteral("77"), QStringLiteral("lyr")), "77 lyr"},
      {ScriptArguments::GetLongField(QString(), QStringLiteral("des")), "0 des"},
      {ScriptArguments::HideApplication(QStringLiteral("com.apple.iTunes")), "com.apple.iTunes"},
      {ScriptArguments::AirPlayVolume(QStringLiteral("master"), 40), "master:volume:40"},
      {ScriptArguments::AirPlaySelected(QStringLiteral("DEV1"), true), "DEV1:selected:True"},
      {ScriptArguments::AirPlaySelected(QStringLiteral("DEV1"), false), "DEV1:selected:False"},
      {ScriptArguments::ExportArtwork(QStringLiteral("/c/Art File's (1).jpg")), "/c/Art\\ File\\'s\\ \\(1\\).jpg"},
      {ScriptArguments::BrowserCategory(QStringLiteral("art"), QStringLiteral("PL1")), "artPL1"},
      {ScriptArguments::BrowserPlaylist(QStringLiteral("PL1")), "PL1"},
      {ScriptArguments::BrowserSearch(QStringLiteral("allall"), QStringLiteral("PL1"), QStringLiteral("a:b")),
       "allallPL1:a:b"},
      {ScriptArguments::BrowserFirstSongFromAlbum(QStringLiteral("PL1"), QStringLiteral("Live: 1975")),
       "almsngPL1:Live: 1975"},
      {ScriptArguments::BrowserFirstSongFromAlbum(QString(), QStringLiteral("Blue")), "almsngBlue"},
      {ScriptArguments::BrowserExportArt(QStringLiteral("42"), QStringLiteral("/c/A B.jpg")), "42\n/c/A\\ B.jpg"},
      {ScriptArguments::BrowserPlayPlaylist(QStringLiteral("PL1")), ":PL1"},
      {ScriptArguments::BrowserPlayTrack(QStringLiteral("42"), QStringLiteral("PL1"), QStringLiteral("7")), "42:PL1:7"},
      {ScriptArguments::BrowserPlayStream(QStringLiteral("http://x/s")), "http://x/s"},
      {ScriptArguments::BrowserPlayFound({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
       "anyTrack 1 2 3"},
      {ScriptArguments::BrowserPlayFound({}), ""},
      // A click on the second of two songs below one album row and one artist row.
      {ScriptArguments::BrowserCreatePlaylist(QStringLiteral("2"),
                                              {QString(), QString(), QStringLiteral("1"), QStringLiteral("2")}),
       "2   1 2"},
      {ScriptArguments::BrowserCreatePlaylist(QStringLiteral("5"), {QStringLiteral("5")}), "5 5"},
      {ScriptArguments::BrowserAddTrack(QStringLiteral("42"), QString()), "42:"},
      {ScriptArguments::BrowserRevealSong(QStringLiteral("PL1"), QStringLiteral("42")), "PL1 42"},
      {ScriptArguments::BrowserToggleTrack(QStringLiteral("42"), QStringLiteral("PL1"), QStringLiteral("7")),
       "42:PL1:7"},
      {ScriptArguments::LyricsTrackIds(QString()), ""},
      {ScriptArguments::LyricsAsk({QStringLiteral("1"), QStringLiteral("2")}), "1 2"},
      {ScriptArguments::LyricsCreatePlaylist({}), "TRUE "},
      {ScriptArguments::LyricsCreatePlaylist({QStringLiteral("1"), QStringLiteral("2")}), "TRUE 1 2"},
  };
  // The expected text doubles as the failure message, since the rows carry no name.
  for (const Case& c : cases) EXPECT_EQ(Only(c.args), QString::fromUtf8(c.expected)) << c.expected;

  // The playlist list is asked for with an integer.
  const QVariantList playlists = ScriptArguments::BrowserPlaylists(true);
  ASSERT_EQ(playlists.size(), 1);
  // The type is checked apart from the value because a text "5" would also convert to 5.
  EXPECT_EQ(playlists[0].typeId(), QMetaType::Int);
  EXPECT_EQ(playlists[0].toInt(), 5);
  // The flag selects between two numbers, 5 for true and 35 for false.
  EXPECT_EQ(ScriptArguments::BrowserPlaylists(false)[0].toInt(), 35);

  // The status request sends one empty text, not an empty list.
  ASSERT_EQ(ScriptArguments::Status().size(), 1);
  // An empty text must still arrive as a string, not as an invalid variant.
  EXPECT_EQ(ScriptArguments::Status()[0].typeId(), QMetaType::QString);
}

TEST(ScriptArguments, ListsOfSeveralValues) {
  // These values stay separate list entries with their own types. A text "true" would pass toBool
  // as well, hence the check for a real Bool.
  const QVariantList eq = ScriptArguments::Equalizer(true, QStringLiteral("0"));
  ASSERT_EQ(eq.size(), 2);
  EXPECT_EQ(eq[0].typeId(), QMetaType::Bool);
  EXPECT_TRUE(eq[0].toBool());
  EXPECT_EQ(eq[1].toString(), QStringLiteral("0"));

  // Clearing a field sends all three values, the last one an empty string. Dropping it would leave
  // the request without its new text.
  const QVariantList clear = ScriptArguments::SetLongField(QStringLiteral("9"), QStringLiteral("lyr"), QString());
  ASSERT_EQ(clear.size(), 3);
  EXPECT_EQ(clear[2].typeId(), QMetaType::QString);
  EXPECT_TRUE(clear[2].toString().isEmpty());
}

// Only the round trip is held here, not the escaped form. The paths cover quotes, a backslash of
// their own, shell wildcards, letters outside ASCII and a newline, which a shell would drop if it
// merely had a backslash before it.
TEST(ScriptArguments, ShellPathsTurnBack) {
  for (const QString& path : {QStringLiteral("/plain/path.jpg"), QStringLiteral("/a b/c'd\"e$f`g\\h;i&j|k*l?m.jpg"),
                              QStringLiteral("/ünï/cödé.jpg"), QStringLiteral("/new\nline")}) {
    EXPECT_EQ(ScriptArguments::ShellUnescape(ScriptArguments::ShellPath(path)), path) << path;
  }
}

TEST(ScriptReplies, NoAnswerIsNeverSuccess) {
  // Stands for a call that got no answer, while the next one is an answer that happens to be
  // empty. The checks below depend on telling the two apart.
  const ScriptReply none{};
  const ScriptReply empty{QByteArray(), true};
  auto said = [](const char* text) { return ScriptReply{QByteArray(text), true}; };

  EXPECT_FALSE(ScriptReplies::RatingStored(none));
  // For a rating, as for a long field, an empty answer counts as success; only a text that reports
  // failure does not.
  EXPECT_TRUE(ScriptReplies::RatingStored(empty));
  EXPECT_TRUE(ScriptReplies::RatingStored(said("true")));
  // The refusal is recognised in capitals too.
  EXPECT_FALSE(ScriptReplies::RatingStored(said("FALSE")));

  EXPECT_FALSE(ScriptReplies::LongFieldWritten(none));
  EXPECT_TRUE(ScriptReplies::LongFieldWritten(empty));
  EXPECT_FALSE(ScriptReplies::LongFieldWritten(said("error")));

  EXPECT_FALSE(ScriptReplies::AuthorizationGranted(none));
  // Authorization is stricter than the others: an empty answer is not enough, and of the texts
  // tried here only "true" grants it.
  EXPECT_FALSE(ScriptReplies::AuthorizationGranted(empty));
  EXPECT_FALSE(ScriptReplies::AuthorizationGranted(said("error")));
  EXPECT_FALSE(ScriptReplies::AuthorizationGranted(said("denied")));
  EXPECT_TRUE(ScriptReplies::AuthorizationGranted(said("true")));
  // The text alone does not count: without the answered flag even "true" is refused.
  EXPECT_FALSE(ScriptReplies::AuthorizationGranted(ScriptReply{QByteArray("true"), false}));
}

// The delay is in seconds and the result in milliseconds: 3 gives 3000 while playing and 6000
// otherwise. The lower bound applies before the doubling, since a delay of 0 gives 2000, not 1000,
// when nothing plays. The largest delay must end at two days, 172800000 ms, which fits an int;
// multiplying it before limiting it would overflow.
TEST(StatusPoll, PeriodIsDoubledUnlessPlayingAndNeverBelowOneSecond) {
  struct Case {
    qint64 delay;
    bool playing;
    int expected;
  } cases[] = {
      {3, true, 3000},  {3, false, 6000},  {1, true, 1000},
      {1, false, 2000}, {0, true, 1000},   {0, false, 2000},
      {-5, true, 1000}, {10, true, 10000}, {std::numeric_limits<qint64>::max(), false, 2 * 24 * 3600 * 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusPoll::NextPeriodMs(c.delay, c.playing), c.expected) << c.delay;
}

}  // namespace
