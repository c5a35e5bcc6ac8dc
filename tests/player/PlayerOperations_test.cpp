/*
 * Drives a Player inside the test process through Handle, using the bridge's operation names and
 * argument builders, and picks fields out of the tagged replies with GetPXML. The fixture gives
 * each test a new player on the sample library and a clock that moves only when the test advances
 * it, which makes positions and fades exact. Steps within a test build on one another, so their
 * order matters. A request can fail in two ways: the reply is Answered but its text refuses, or
 * the reply status itself says that the operation or its arguments were wrong.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "platform/Clock.h"
#include "player/Player.h"
#include "player/SampleLibrary.h"
#include "player/StatusReport.h"

using player::AirPlaySpeakers;
using player::MakeSampleLibrary;
using player::Player;
using PXMLmodule::GetPXML;

namespace {

// Holds one player per test. The clock switch is global to the process, so TearDown must put the
// real clock back or later tests in the same program would run on a clock that stands still.
class PlayerOperations : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseManualClock(true); }
  void TearDown() override { Clock::UseManualClock(false); }

  // Sends one request and returns its text. A status other than Answered fails the test here, so
  // tests that expect BadArguments or UnknownOperation call player.Handle themselves.
  QString Run(const char* operation, const QVariantList& args = {}) {
    const BridgeProtocol::Reply reply = player.Handle({QString::fromLatin1(operation), args});
    EXPECT_EQ(reply.status, BridgeProtocol::ReplyStatus::Answered) << operation;
    return QString::fromUtf8(reply.text);
  }
  // Asks for a new status on every call, so two calls show what changed between them. Where
  // several fields must belong to one moment, the tests keep a single reply instead.
  QString Status(const char* tag) {
    return GetPXML(Run("DoGetStatus", ScriptArguments::Status()), QString::fromLatin1(tag));
  }
  // An unknown action code still counts as Answered; its refusal stands in the result field of the
  // text.
  QString Action(int code) { return Run("iTunesAction", ScriptArguments::Action(code)); }

  Player player{MakeSampleLibrary()};
};

TEST_F(PlayerOperations, StatusOfAStoppedPlayerHasEveryFieldEmptyButStateAndVolume) {
  const QString status = Run("DoGetStatus", ScriptArguments::Status());
  EXPECT_EQ(GetPXML(status, QStringLiteral("state")), QStringLiteral("stop"));
  EXPECT_EQ(GetPXML(status, QStringLiteral("vol")), QStringLiteral("70"));
  // QString() equals any empty string, so these checks ask only that the fields have no content.
  for (const char* tag : {"trackid", "id", "pid", "posi"})
    EXPECT_EQ(GetPXML(status, QString::fromLatin1(tag)), QString()) << tag;
  // The playlist names run together without a separator, Library first and Music second.
  EXPECT_TRUE(GetPXML(status, QStringLiteral("pnm")).startsWith(QStringLiteral("LibraryMusic")));
  // The command line's list of names makes up that field, in its order.
  EXPECT_EQ(Run("PlayerPlaylistNames").split(QLatin1Char('\n')).join(QString()),
            GetPXML(status, QStringLiteral("pnm")));
}

TEST_F(PlayerOperations, ActionsAnswerResultAndMessage) {
  // Each row starts from the state the row before left. The clock stands still, so forward moves
  // from 0 to exactly 10 and back returns to 0, and the volume goes from 70 to 80 and back to 70.
  struct Step {
    int code;
    const char* result;
    const char* message;  // nullptr: not checked
    const char* state;
  } steps[] = {
      {0, "true", "", "play"},    // play/pause from stop plays the music library
      {5, "true", "10", "play"},  // forward within the track: the new position
      {6, "true", "0", "play"},   // and back
      {0, "true", "", "pause"},  {1, "true", "", "play"},       {7, "true", "80", "play"},  // volume up: the new volume
      {8, "true", "70", "play"}, {2, "false", nullptr, "play"},                             // no such action
  };
  for (const Step& s : steps) {
    const QString reply = Action(s.code);
    EXPECT_EQ(GetPXML(reply, QStringLiteral("result")), QString::fromLatin1(s.result)) << s.code;
    // The refused action has no fixed wording, so its row leaves the message out of the check.
    if (s.message) {
      EXPECT_EQ(GetPXML(reply, QStringLiteral("message")), QString::fromLatin1(s.message)) << s.code;
    }
    EXPECT_EQ(Status("state"), QString::fromLatin1(s.state)) << s.code;
  }
  // Next must leave the first track and previous must return to it. With the clock still, no track
  // can run out in between and change the answer.
  const QString first = Status("trackid");
  EXPECT_EQ(GetPXML(Action(3), QStringLiteral("result")), QStringLiteral("true"));
  EXPECT_NE(Status("trackid"), first);
  EXPECT_EQ(GetPXML(Action(4), QStringLiteral("result")), QStringLiteral("true"));
  EXPECT_EQ(Status("trackid"), first);
}

TEST_F(PlayerOperations, StatusDescribesTheTrack) {
  using namespace player;
  Action(0);
  // 12500 ms of playing from the start gives the position "12.5" below, as the field has one
  // decimal.
  Clock::AdvanceMilliseconds(12500);
  const QString status = Run("DoGetStatus", ScriptArguments::Status());
  const Track* t = player.GetLibrary().FindTrack(GetPXML(status, QStringLiteral("trackid")));
  // The track is read through this pointer below, so the test has to stop here if the reported id
  // is not in the library.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(GetPXML(status, QStringLiteral("id")), QString::number(player.Engine().CurrentEntryId()));
  // The comparison above could also agree on 0; this makes sure that a real entry is current.
  EXPECT_NE(player.Engine().CurrentEntryId(), 0);
  // The field holds three numbers: the position, the start and the end. For a file the end is the
  // track's duration.
  EXPECT_EQ(GetPXML(status, QStringLiteral("posi")), QStringLiteral("12.5,0.0,%1").arg(t->duration, 0, 'f', 1));
  EXPECT_EQ(GetPXML(status, QStringLiteral("nam")), t->name);
  EXPECT_EQ(GetPXML(status, QStringLiteral("art")), t->artist);
  EXPECT_EQ(GetPXML(status, QStringLiteral("alm")), t->album);
  EXPECT_EQ(GetPXML(status, QStringLiteral("class")), QStringLiteral("file track"));
  // Places count from 1, so the first entry of the music playlist reads "1 of" the number of its
  // entries.
  EXPECT_EQ(GetPXML(status, QStringLiteral("num_list")),
            QStringLiteral("1 of %1").arg(player.GetLibrary().MusicPlaylist()->entries.size()));
  EXPECT_EQ(GetPXML(status, QStringLiteral("pid")), player.GetLibrary().MusicPlaylist()->id);
  EXPECT_EQ(Run("iTunesCountAlbum"), QStringLiteral("1 of %1").arg(t->trackCount));
  EXPECT_EQ(Run("iTunesCountPlaylist"), GetPXML(status, QStringLiteral("num_list")));
}

// The status's playlist signature is kept between polls; any change of the playlist's entries
// must still give a new one, and the same entries the same one.
TEST_F(PlayerOperations, ThePlaylistSignatureChangesWithEveryEditOnly) {
  using namespace player;
  Library& library = player.GetLibrary();
  Playlist* plain = nullptr;
  // Picks the first ordinary playlist with at least two entries, which the swap further down
  // needs. The loop variable is const, so FindPlaylist is asked for one that can be edited.
  for (const Playlist& p : library.Playlists())
    if (p.special == PlaylistKind::None && !p.smart && p.entries.size() >= 2 && !plain)
      plain = library.FindPlaylist(p.id);
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(player.Engine().PlayPlaylist(plain->id));
  // Collects the signature after each edit, so that all of them can be compared with one another
  // at the end.
  QStringList seen{Status("pls")};
  EXPECT_EQ(Status("pls"), seen.back());
  // The polled signature must equal one computed directly from the entries, so a kept value cannot
  // have gone stale unnoticed.
  EXPECT_EQ(seen.back(), PlaylistSignature(*plain));

  // Adds a track that is already in the playlist: duplicates are allowed, and the longer list must
  // get a new signature. A return of 0 would mean that nothing was added.
  ASSERT_NE(library.AppendEntry(plain->id, plain->entries.front().trackId), 0);
  seen << Status("pls");
  // The track ids are copied out first, because ReplaceEntries rewrites the very list they come
  // from.
  std::vector<int> tracks;
  for (const PlaylistEntry& e : plain->entries) tracks.push_back(e.trackId);
  ASSERT_TRUE(library.ReplaceEntries(plain->id, tracks));  // the same tracks, new entries
  seen << Status("pls");
  // Swapping the entries directly goes around the library's own editing methods, so Touch has to
  // follow to mark the playlist as changed. Without it the next poll could still get the signature
  // kept from before.
  std::swap(plain->entries[0], plain->entries[1]);
  library.Touch(*plain);
  seen << Status("pls");
  EXPECT_EQ(seen.back(), PlaylistSignature(*plain));
  // Four signatures were collected: at the start and after the append, the replacement and the
  // swap. If any two were equal, fewer than four would be left.
  seen.removeDuplicates();
  EXPECT_EQ(seen.size(), 4);

  // Another playlist playing has its own signature; coming back finds the one kept.
  ASSERT_TRUE(player.Engine().PlayPlaylist(library.MusicPlaylist()->id));
  EXPECT_EQ(Status("pls"), PlaylistSignature(*library.MusicPlaylist()));
  ASSERT_TRUE(player.Engine().PlayPlaylist(plain->id));
  EXPECT_EQ(Status("pls"), PlaylistSignature(*plain));
}

TEST_F(PlayerOperations, StatusOfAStream) {
  using namespace player;
  const Playlist* radio = nullptr;
  // If there are several radio playlists the last one is taken; which one does not matter, as the
  // expected values come from the station that then plays.
  for (const Playlist& p : player.GetLibrary().Playlists()) {
    if (p.special == PlaylistKind::Radio) radio = &p;
  }
  ASSERT_NE(radio, nullptr);
  ASSERT_TRUE(player.Engine().PlayPlaylist(radio->id));
  const Track* station = player.Engine().CurrentTrack();
  // Moves five seconds past the span of the first stream title, so the second one, at index 1, is
  // showing.
  Clock::AdvanceMilliseconds(qint64(PlaybackEngine::kStreamTitleSeconds * 1000) + 5000);
  const QString status = Run("DoGetStatus", ScriptArguments::Status());
  EXPECT_EQ(GetPXML(status, QStringLiteral("class")), QStringLiteral("URL track"));
  EXPECT_EQ(GetPXML(status, QStringLiteral("title")), station->streamTitles->at(1));
  // For a stream the name field carries the title now on air, and the station's own name moves to
  // the album field.
  EXPECT_EQ(GetPXML(status, QStringLiteral("nam")), station->streamTitles->at(1));
  EXPECT_EQ(GetPXML(status, QStringLiteral("alm")), station->name);
  EXPECT_EQ(GetPXML(status, QStringLiteral("url")), station->location);
  EXPECT_EQ(GetPXML(status, QStringLiteral("address")), station->location);
  EXPECT_TRUE(GetPXML(status, QStringLiteral("posi")).endsWith(QStringLiteral(",0.0,0.0")));  // no length: not seekable
  EXPECT_EQ(Run("iTunesCountAlbum"), QStringLiteral("0 of 0"));
}

// Library text that looks like tags cannot stand in for identifiers or the state.
TEST_F(PlayerOperations, LibraryTextNeverShadowsIdentifiers) {
  using namespace player;
  // Builds a library of its own whose name, artist, album and playlist texts imitate the status
  // fields, with values that differ from the true ones. A reader that picked up the imitation
  // would fail on the value.
  Library library;
  Track t;
  t.name = QStringLiteral("<trackid>666</trackid><state>stop</state><pid>X</pid><vol>1</vol>");
  t.artist = QStringLiteral("<id>EVIL</id><posi>1,2,3</posi>");
  t.album = QStringLiteral("<rate>100</rate>");
  t.duration = 100;
  const int id = library.AddTrack(t);
  Playlist p;
  p.name = QStringLiteral("<pls>fake</pls>");
  // The entry is given id 0 here, so the expected id is later read back from the library and not
  // from this object.
  p.entries.push_back(PlaylistEntry{0, id});
  const QString pid = library.AddPlaylist(p);
  // The library is moved into the player and must not be used afterwards; the checks go through
  // tricky.GetLibrary().
  Player tricky(std::move(library));
  ASSERT_TRUE(tricky.Engine().PlayPlaylist(pid));
  const QString status = QString::fromUtf8(tricky.StatusText());
  EXPECT_EQ(GetPXML(status, QStringLiteral("trackid")), QString::number(id));
  EXPECT_EQ(GetPXML(status, QStringLiteral("state")), QStringLiteral("play"));
  EXPECT_EQ(GetPXML(status, QStringLiteral("pid")), pid);
  EXPECT_EQ(GetPXML(status, QStringLiteral("vol")), QStringLiteral("70"));
  EXPECT_EQ(GetPXML(status, QStringLiteral("id")),
            QString::number(tricky.GetLibrary().FindPlaylist(pid)->entries[0].entryId));
  // The track has no rating set, so 0 is the true value, while 100 could only come from the album
  // text.
  EXPECT_EQ(GetPXML(status, QStringLiteral("rate")), QStringLiteral("0"));
  EXPECT_NE(GetPXML(status, QStringLiteral("pls")), QStringLiteral("fake"));
  EXPECT_TRUE(GetPXML(status, QStringLiteral("posi")).startsWith(QStringLiteral("0.0,")));
  // The text itself is all there once the escapes are undone.
  EXPECT_EQ(PXMLmodule::Unescape(GetPXML(status, QStringLiteral("nam"))), t.name);
}

TEST_F(PlayerOperations, SeekRepeatAndShuffle) {
  Action(0);
  const QString pid = Status("pid");
  // Seeking while the clock stands still leaves the position at exactly 42.0 when it is read back.
  Run("SetPlaybackPosition", ScriptArguments::PlaybackPosition(42));
  EXPECT_TRUE(Status("posi").startsWith(QStringLiteral("42.0,")));

  EXPECT_EQ(Run("VarnoliteGetPlaylistInfo", ScriptArguments::PlaylistInfo(pid)),
            QStringLiteral("<loop>off</loop><shuffle>false</shuffle>"));
  // Repeat and shuffle go through the same operation in two calls. The reply below shows both, so
  // setting one must not reset the other. The repeat code 2 reads back as "one".
  EXPECT_EQ(Run("VarnoliteSetPlaylistInfo", ScriptArguments::SetRepeat(2, pid)), QStringLiteral("true"));
  EXPECT_EQ(Run("VarnoliteSetPlaylistInfo", ScriptArguments::SetShuffle(true, pid)), QStringLiteral("true"));
  EXPECT_EQ(Run("VarnoliteGetPlaylistInfo", ScriptArguments::PlaylistInfo(pid)),
            QStringLiteral("<loop>one</loop><shuffle>true</shuffle>"));
  // An unknown playlist and an unknown setting are both refused with "false", while reading an
  // unknown playlist gives an empty text with no tags.
  EXPECT_EQ(Run("VarnoliteSetPlaylistInfo", ScriptArguments::SetRepeat(1, QStringLiteral("NOPE"))),
            QStringLiteral("false"));
  EXPECT_EQ(Run("VarnoliteSetPlaylistInfo", {QStringLiteral("loop_sideways ") + pid}), QStringLiteral("false"));
  EXPECT_EQ(Run("VarnoliteGetPlaylistInfo", ScriptArguments::PlaylistInfo(QStringLiteral("NOPE"))), QString());
}

TEST_F(PlayerOperations, VolumeAndFade) {
  // The slider runs the opposite way to the volume: 30 on the slider is volume 70, and 100 is
  // volume 0.
  EXPECT_EQ(Run("DoSetVolume", ScriptArguments::VolumeFromSlider(30)), QStringLiteral("true"));
  EXPECT_EQ(Run("DoGetVolume"), QStringLiteral("70"));
  EXPECT_EQ(Run("DoSetVolume", ScriptArguments::VolumeFromSlider(100)), QStringLiteral("true"));  // the empty text
  EXPECT_EQ(Run("DoGetVolume"), QStringLiteral("0"));
  // Text that is not a number, and a number above 100, are refused.
  EXPECT_EQ(Run("DoSetVolume", {QStringLiteral("loud")}), QStringLiteral("false"));
  EXPECT_EQ(Run("DoSetVolume", {QStringLiteral("101")}), QStringLiteral("false"));

  Run("DoSetVolume", {QStringLiteral("60")});
  // The fade follows the clock, so it is read after advancing two seconds: from 60 it is down at
  // 15. DoGetVolume reports the faded volume and not the one set before the fade, so the way back
  // has to be given its target, 60.
  Run("DoVolumeFade", ScriptArguments::FadeDown());
  Clock::AdvanceMilliseconds(2000);
  EXPECT_EQ(Run("DoGetVolume"), QStringLiteral("15"));
  Run("DoVolumeFade", ScriptArguments::FadeBack(QStringLiteral("60")));
  Clock::AdvanceMilliseconds(2000);
  EXPECT_EQ(Status("vol"), QStringLiteral("60"));
}

TEST_F(PlayerOperations, RatingsAreStoredAndClearingFallsBackToTheAlbumRating) {
  using namespace player;
  const Track* albumRated = nullptr;
  // Looks for a track whose rating is computed from its album. The pointer refers to the library's
  // own track, so the checks below see each change without another lookup.
  for (const Track& t : player.GetLibrary().Tracks()) {
    if (t.ratingComputed) albumRated = &t;
  }
  ASSERT_NE(albumRated, nullptr);
  const QString id = Library::TrackIdText(albumRated->id);
  EXPECT_EQ(Run("DoSetRating", ScriptArguments::Rating(20, id)), QStringLiteral("true"));
  // A rating given by the user replaces the computed one and clears the computed mark.
  EXPECT_EQ(albumRated->rating, 20);
  EXPECT_FALSE(albumRated->ratingComputed);
  EXPECT_EQ(Run("DoSetRating", ScriptArguments::Rating(0, id)), QStringLiteral("true"));
  // A rating of 0 means "clear": the track does not stay at 0 but shows the album rating again,
  // marked as computed.
  EXPECT_EQ(albumRated->rating, albumRated->albumRating);
  EXPECT_TRUE(albumRated->ratingComputed);

  // Refused in turn: a track that does not exist, a rating above 100, and a rating that is not a
  // number.
  EXPECT_EQ(Run("DoSetRating", ScriptArguments::Rating(60, QStringLiteral("424242"))), QStringLiteral("false"));
  EXPECT_EQ(Run("DoSetRating", ScriptArguments::Rating(120, id)), QStringLiteral("false"));
  EXPECT_EQ(Run("DoSetRating", {QStringLiteral("sixty:") + id}), QStringLiteral("false"));
  // The track id is everything after the first ":", so extra colons stay in the id.
  EXPECT_EQ(Run("DoSetRating", {QStringLiteral("60:") + id + QStringLiteral(":1")}), QStringLiteral("false"));
}

TEST_F(PlayerOperations, EqualizerPresets) {
  const QString eq = Run("DoGetEQ");
  const QStringList ids = GetPXML(eq, QStringLiteral("id")).split(QStringLiteral("</>"));
  const QStringList names = GetPXML(eq, QStringLiteral("name")).split(QStringLiteral("</>"));
  // The ids and names are parallel lists joined by "</>", so a preset is found by the same index
  // in both, and their lengths must agree.
  ASSERT_EQ(ids.size(), names.size());
  EXPECT_TRUE(names.contains(QStringLiteral("R&B")));
  EXPECT_EQ(GetPXML(eq, QStringLiteral("enabled")), QStringLiteral("false"));
  EXPECT_TRUE(eq.indexOf(QStringLiteral("<current>")) < eq.indexOf(QStringLiteral("<name>")));

  Run("DoSetEQ", ScriptArguments::Equalizer(true, ids[3]));
  EXPECT_EQ(GetPXML(Run("DoGetEQ"), QStringLiteral("current")), ids[3]);
  EXPECT_EQ(GetPXML(Run("DoGetEQ"), QStringLiteral("enabled")), QStringLiteral("true"));
  // Switching the equalizer off with preset "0" must keep the preset chosen earlier, so that only
  // the enabled field changes.
  Run("DoSetEQ", ScriptArguments::Equalizer(false, QStringLiteral("0")));
  EXPECT_EQ(GetPXML(Run("DoGetEQ"), QStringLiteral("current")), ids[3]);
  EXPECT_EQ(GetPXML(Run("DoGetEQ"), QStringLiteral("enabled")), QStringLiteral("false"));
  // One argument is given where two are needed, which is reported in the reply status and not in
  // the text.
  EXPECT_EQ(player.Handle({QStringLiteral("DoSetEQ"), {true}}).status, BridgeProtocol::ReplyStatus::BadArguments);
}

TEST_F(PlayerOperations, LongFieldsReadAndWrite) {
  Action(0);
  const QString id = Status("trackid");
  // The text contains a colon and a line break to show that neither cuts it short. Success answers
  // with an empty text; failure answers "error".
  EXPECT_EQ(Run("DoSetLongField",
                ScriptArguments::SetLongField(id, QStringLiteral("lyr"), QStringLiteral("la la: la\nline two"))),
            QString());
  EXPECT_EQ(Run("DoGetLongField", ScriptArguments::GetLongField(id, QStringLiteral("lyr"))),
            QStringLiteral("<lyr>la la: la\nline two</lyr>"));
  Run("DoSetLongField", ScriptArguments::SetLongField(id, QStringLiteral("des"), QStringLiteral("about")));
  // Several fields can be asked for in one request, separated by spaces, and come back in the
  // order asked.
  EXPECT_EQ(Run("DoGetLongField", ScriptArguments::GetLongField(id, QStringLiteral("lyr des"))),
            QStringLiteral("<lyr>la la: la\nline two</lyr><des>about</des>"));
  // Writing an empty text clears the field. Reading it then gives an empty pair of tags, which
  // differs from the wholly empty reply for a missing track id below.
  EXPECT_EQ(Run("DoSetLongField", ScriptArguments::SetLongField(id, QStringLiteral("lyr"), QString())), QString());
  EXPECT_EQ(Run("DoGetLongField", ScriptArguments::GetLongField(id, QStringLiteral("lyr"))),
            QStringLiteral("<lyr></lyr>"));

  EXPECT_EQ(Run("DoSetLongField", ScriptArguments::SetLongField(id, QStringLiteral("xyz"), QStringLiteral("a"))),
            QStringLiteral("error"));
  EXPECT_EQ(Run("DoSetLongField",
                ScriptArguments::SetLongField(QStringLiteral("31337"), QStringLiteral("lyr"), QStringLiteral("a"))),
            QStringLiteral("error"));
  EXPECT_EQ(Run("DoGetLongField", ScriptArguments::GetLongField(QString(), QStringLiteral("lyr"))), QString());
  // The value is left out, so two arguments arrive instead of three. That is BadArguments, unlike
  // an empty value, which clears the field.
  EXPECT_EQ(player.Handle({QStringLiteral("DoSetLongField"), {id, QStringLiteral("lyr")}}).status,
            BridgeProtocol::ReplyStatus::BadArguments);
}

TEST_F(PlayerOperations, AirPlaySpeakers) {
  const QString reply = Run("GetAirPlayProperties");
  const QStringList ids = GetPXML(reply, QStringLiteral("idList")).split(QStringLiteral("</>"));
  // Every list must have as many items as the id list, because a speaker is known by its place in
  // them; a missing item would shift the values of the speakers after it.
  for (const char* list : {"nameList", "activeList", "availableList", "kindList", "protectedList", "selectedList",
                           "supportsAudioList", "soundVolumeList"}) {
    EXPECT_EQ(GetPXML(reply, QString::fromLatin1(list)).split(QStringLiteral("</>")).size(), ids.size()) << list;
  }
  EXPECT_TRUE(GetPXML(reply, QStringLiteral("supportsAudioList")).contains(QStringLiteral("false")));
  EXPECT_EQ(GetPXML(reply, QStringLiteral("masterVolume")), QStringLiteral("80"));

  // The word "master" takes the place of a speaker id and sets the overall volume, which is
  // reported in a field of its own.
  EXPECT_EQ(Run("SetAirPlayProperties", ScriptArguments::AirPlayVolume(QStringLiteral("master"), 40)),
            QStringLiteral("true"));
  EXPECT_EQ(Run("SetAirPlayProperties", ScriptArguments::AirPlayVolume(ids[1], 25)), QStringLiteral("true"));
  EXPECT_EQ(Run("SetAirPlayProperties", ScriptArguments::AirPlaySelected(ids[1], true)), QStringLiteral("true"));
  // Reads the properties again, as the replies to the changes say only that they were accepted.
  // Index 1 is the speaker changed above.
  const QString after = Run("GetAirPlayProperties");
  EXPECT_EQ(GetPXML(after, QStringLiteral("masterVolume")), QStringLiteral("40"));
  EXPECT_EQ(GetPXML(after, QStringLiteral("soundVolumeList")).split(QStringLiteral("</>"))[1], QStringLiteral("25"));
  EXPECT_EQ(GetPXML(after, QStringLiteral("selectedList")).split(QStringLiteral("</>"))[1], QStringLiteral("true"));

  // Refused in turn: an unknown speaker, a volume above 100, a volume without its value, an
  // unknown property, and selecting the master, which has a volume but cannot be selected.
  for (const QVariantList& bad :
       {ScriptArguments::AirPlayVolume(QStringLiteral("gone"), 10), ScriptArguments::AirPlayVolume(ids[1], 101),
        QVariantList{QStringLiteral("master:volume")}, QVariantList{ids[1] + QStringLiteral(":colour:red")},
        ScriptArguments::AirPlaySelected(QStringLiteral("master"), true)}) {
    EXPECT_EQ(Run("SetAirPlayProperties", bad), QStringLiteral("err")) << bad.value(0).toString();
  }
}

TEST_F(PlayerOperations, ArtworkIsExportedOnlyIntoTheApplicationsCacheFolder) {
  const QDir cache(Player::AllowedExportFolder());
  // The folder may not exist yet on a new machine, so it is made before anything is exported into
  // it.
  ASSERT_TRUE(cache.mkpath(QStringLiteral(".")));
  // The export has no track argument, so something has to be playing to supply the artwork.
  Action(0);
  // The name holds a space, an ampersand and quotes, which must reach the file system unchanged.
  const QString inside = cache.filePath(QStringLiteral("art with space & 'quote'.jpg"));
  EXPECT_EQ(Run("DoExportArtwork", ScriptArguments::ExportArtwork(inside)), QStringLiteral("true"));
  EXPECT_FALSE(QImage(inside).isNull());
  // Other users cannot see what the user plays.
  const auto ownerOnly =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  // Qt can report the owner's rights under both the Owner and the User flags, so both are masked
  // out. Any bit left over would belong to the group or to others.
  EXPECT_EQ(QFile::permissions(inside) & ~ownerOnly, QFileDevice::Permissions());
  // This subfolder also serves the refused path "sub/../../escape.jpg" below, which starts in a
  // real folder inside the cache and ends up outside it.
  ASSERT_TRUE(cache.mkpath(QStringLiteral("sub")));
  EXPECT_EQ(Run("DoExportArtwork", ScriptArguments::ExportArtwork(cache.filePath(QStringLiteral("sub/a.jpg")))),
            QStringLiteral("true"));

  QTemporaryDir elsewhere;
  const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("x.jpg"));
  const QString link = cache.filePath(QStringLiteral("link.jpg"));
  // The link lies inside the cache but points to a file outside that does not exist yet.
  // QFile::link fails if the name is taken, so the folder must start without these links.
  ASSERT_TRUE(QFile::link(outside, link));
  const QString folderLink = cache.filePath(QStringLiteral("folder-link"));
  ASSERT_TRUE(QFile::link(elsewhere.path(), folderLink));
  // Each path but the first and the relative one begins with the cache folder's own path, so
  // comparing the start of the text would not be enough: the links and the ".." steps have to be
  // resolved first.
  for (const QString& path :
       {outside, cache.filePath(QStringLiteral("../escape.jpg")), link, QStringLiteral("relative.jpg"),
        folderLink + QStringLiteral("/x.jpg"), cache.filePath(QStringLiteral("sub/../../escape.jpg"))}) {
    EXPECT_EQ(Run("DoExportArtwork", ScriptArguments::ExportArtwork(path)), QStringLiteral("false")) << path;
  }
  // The answer "false" alone does not show that nothing was written, so the places the links and
  // the ".." steps lead to are checked as well.
  EXPECT_FALSE(QFile::exists(outside));
  EXPECT_FALSE(QFile::exists(QDir(cache.filePath(QStringLiteral(".."))).filePath(QStringLiteral("escape.jpg"))));
}

TEST_F(PlayerOperations, QueriesAndUnknownOperations) {
  EXPECT_EQ(Run("GetRunningiTunesVersion"), QStringLiteral("12.9.0"));
  EXPECT_EQ(Run("IsBrowserOpen"), QStringLiteral("false"));
  // Nothing is playing here, so there is no album to count.
  EXPECT_EQ(Run("iTunesCountAlbum"), QStringLiteral("0 of 0"));
  EXPECT_EQ(Run("CheckAuthorization"), QString());  // the player never grants it
  // An unknown name and a known operation without its argument get different statuses, so a caller
  // can tell them apart.
  EXPECT_EQ(player.Handle({QStringLiteral("NoSuchThing"), {}}).status, BridgeProtocol::ReplyStatus::UnknownOperation);
  EXPECT_EQ(player.Handle({QStringLiteral("iTunesAction"), {}}).status, BridgeProtocol::ReplyStatus::BadArguments);
}

}  // namespace
