// The track parse: a status that may show a new track becomes the pending track, and the change
// of the display starts. Also the pending track's clearing and its display fields.
#include <QCoreApplication>

#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_Text.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "core/TextHelpers.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/nowplaying/LongFieldFetch.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeedReader.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/StreamTitle.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/Clock.h"
#include "platform/Speech.h"


namespace {


// Underscores read as blanks in the player's names.
QString NameField(const QString& status, const QString& tag) {
  return StatusReply::Field(status, tag).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

}  // namespace

void NowPlaying::CheckID_Step3(const QString& reply) {
  if (winMain::ApplicationQuitting()) return;
  DebugStep(QStringLiteral("checkid_step3"));
  if (reply.isEmpty()) return;
  const QString status = StatusReply::NormalizeAccents(reply);
  const QString key = StatusReply::ComparisonKey(status);
  bool change = false, seekArtwork = false;
  if (key == sLastStatus) {
    // Same stream title: only the station with its own feed can bring a new song here.
    if (RefreshStationFeed()) {
      change = seekArtwork = true;
      queFile.clear();
      bReadyToLoadFromQue = true;
    }
  } else {
    // A stream's title that names this relay is no song: the status is left for the next one.
    if (!sCurrentTrackID.isEmpty() && iTrackKind == 1 && Text::Contains(StatusReply::Field(status, QStringLiteral("title")), u"M2 Radio"))
      return;
    sLastStatus = key;
    change = ParseNewTrack(status, seekArtwork);
  }
  if (change) StartTrackChange(seekArtwork);
  CheckID_Step4();
}

// The pending track from a status with a new comparison key; false when the change is not to be
// shown (a station break on the same stream keeps the last song).
bool NowPlaying::ParseNewTrack(const QString& status, bool& seekArtwork) {
  iTrackChangedAtTicks = Ticks();
  bool change = true;
  seekArtwork = true;
  w.tmrMouseDrag()->SetMode(Timer::ModeOff);

  const StreamTitle::Song previous{queTitle, queArtist, queAlbum};
  bReadyToLoadFromQue = true;
  queURLprevious = queURLfinal;
  queURLfinal.clear();
  const QString previousURL = queURL;
  queURL = StatusReply::Field(status, QStringLiteral("url"));
  if (queURL.isEmpty()) queURL = StatusReply::Field(status, QStringLiteral("address"));
  queOther = StatusReply::Field(status, QStringLiteral("note"));
  StreamTitle::Song song{NameField(status, QStringLiteral("nam")), NameField(status, QStringLiteral("art")),
                         NameField(status, QStringLiteral("alm"))};
  song.rating = StatusReply::Field(status, QStringLiteral("rate"));
  trackIsVideo = Text::Equals(StatusReply::Field(status, QStringLiteral("video")), u"true");
  queDescription = QVariant();
  queLyrics = QVariant();
  iTrackKind = StatusReply::TrackKind(StatusReply::Field(status, QStringLiteral("class")),
                                      StatusReply::Field(status, QStringLiteral("cd")));
  // The player names a library track's file in the same field: only a stream has a stream address,
  // and a file path taken for one would become a dead web page in the links.
  if (iTrackKind != 1) queURL.clear();
  if (song.title.size() > 1 && song.title.startsWith(QLatin1Char('*')) && song.title.endsWith(QLatin1Char('*')))
    song.title = song.title.mid(1, song.title.size() - 2).trimmed();
  if (!queURL.isEmpty() && iTrackKind == 1) StreamTitle::FirstPass(song);

  // Lyrics or description, when the info pane shows them; the parse does not wait for them (a
  // player that does not answer gives "[err]" when its time is up).
  if (Preferences::ShowInfo && GlobalModule::iTunesIsOpen() && GlobalModule::iTunesResponsive) {
    if (Text::Equals(Preferences::TrackInfoType, u"lyr"))
      LongFieldFetch::Fetch(w, sCurrentTrackID, QStringLiteral("lyr"));
    else if (Text::Equals(Preferences::TrackInfoType, u"des"))
      LongFieldFetch::Fetch(w, sCurrentTrackID, QStringLiteral("des"));
  }
  if (!isRadioParadise()) {
    iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
    queRPdata.clear();
    if (StationFeedReader* reader = StationFeedReader::Existing(&w)) reader->Drop();
  } else if (isPlaying) {
    // The station's record may name the song better than its stream title does: it is read afresh
    // (a reply to an earlier read may still name the song before), and the poll after its reply
    // shows what it names.
    if (StationFeedReader* reader = StationFeedReader::Existing(&w)) reader->Drop();
    getRPdata();
  }
  queFile.clear();

  if (iTrackKind == 1) {
    const StreamTitle::Context context{queURL, isSmoothJazz() || isSmoothLounge() || isGoGirl(), previousURL, previous};
    const StreamTitle::Outcome outcome = StreamTitle::SecondPass(song, context);
    if (!outcome.storeDuration.isEmpty()) {
      queStoreTrackDuration = outcome.storeDuration;
      SetupForStoreTrackTime();
    }
    if (outcome.keepPrevious) change = false;
    if (outcome.noArtwork) seekArtwork = false;
  }
  queTitle = song.title;
  queArtist = song.artist;
  queAlbum = song.album;
  queRating = song.rating;
  queRatingCalculated = song.ratingCalculated;
  if (CurrentTrackIsAd()) seekArtwork = false;
  return change;
}

// The change is to be shown: the previous track's work stops and the transition starts.
void NowPlaying::StartTrackChange(bool seekArtwork) {
  w.tmrMouseDrag()->SetMode(Timer::ModeOff);
  w.tmrUpdatePlayerPosition()->SetMode(Timer::ModeOff);
  w.tmrAutoFlip()->SetMode(Timer::ModeOff);
  DebugStep(QStringLiteral("checkid_step3_art"));
  queiTunesURL.clear();
  queAmazonURL.clear();
  queStoreTrackDuration.clear();
  UpdatePlayerPosition(true);
  w.thdAmazonLookup()->Kill();
  w.tmrLocalArtLookup()->SetMode(Timer::ModeOff);
  w.tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
  AlbumArt::CancelLookup();
  ITunesArtModule::CancelLookups();
  if (seekArtwork) CheckID_getArtwork();
  DebugStep(QStringLiteral("checkid_step3_art_done"));
  // What is still being announced belongs to the previous track.
  if (Preferences::VirtualDJmedia || Preferences::VirtualDJstream) Speech::Instance().Speak(QString());
  // A change that a next or previous command asked for is never announced.
  const bool stream = iTrackKind == 1;
  w.transitions().SetSpeakOnFlip(w.transitions().state().iTransitionOverride == 0 &&
                                 ((Preferences::VirtualDJmedia && !stream) || (Preferences::VirtualDJstream && stream)));
  w.transitions().StartAnimation_WithPreload();
}

// ---- The pending track as a whole.

void NowPlaying::ClearQue() {
  w.cLyrics()->Clear();
  queLyrics = QVariant();
  queDescription = QVariant();
  queiTunesURL.clear();
  queAmazonURL.clear();
  queStoreTrackDuration.clear();
  queTrackCount.clear();
  queRatingCalculated = false;
  queRating.clear();
  for (QString* field : {&queTitle, &queArtist, &queAlbum, &queURL, &queURLprevious, &queURLfinal, &queOther, &queRPdata})
    field->clear();
  iTrackKind = 0;
  trackIsVideo = false;
}

QString NowPlaying::GetFieldFromQue(const QString& tag) const {
  if (Text::Equals(tag, u"nam")) return queTitle;
  if (Text::Equals(tag, u"art")) return queArtist;
  if (Text::Equals(tag, u"alm")) return queAlbum;
  if (Text::Equals(tag, u"rate") && !queRating.isEmpty()) return queRating;
  return StatusReply::Field(sLastStatus, tag);
}
