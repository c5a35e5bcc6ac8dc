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
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeedReader.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/StreamTitle.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Clock.h"
#include "platform/CooperativeThread.h"
#include "platform/Speech.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

namespace {

// Underscores read as blanks in the player's names.
QString NameField(const QString& status, const QString& tag) {
  return StatusReply::Field(status, tag).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

}  // namespace

void NowPlaying::CheckID_Step3(const QString& reply) {
  if (WindowServices::ApplicationQuitting()) return;
  DebugStep(QStringLiteral("checkid_step3"));
  if (reply.isEmpty()) return;
  const QString status = StatusReply::NormalizeAccents(reply);
  const QString key = StatusReply::ComparisonKey(status);
  bool change = false, seekArtwork = false;
  if (key == sLastStatus) {
    // Same stream title: only the station with its own feed can bring a new song here.
    if (RefreshStationFeed()) {
      change = seekArtwork = true;
      que.file.clear();
      bReadyToLoadFromQue = true;
    }
  } else {
    // A stream's title that names this relay is no song: the status is left for the next one.
    if (!sCurrentTrackID.isEmpty() && iTrackKind == 1 &&
        Text::Contains(StatusReply::Field(status, QStringLiteral("title")), u"M2 Radio"))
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
  framePart.StopMouseDrag();

  const StreamTitle::Song previous{que.title, que.artist, que.album};
  bReadyToLoadFromQue = true;
  que.urlPrevious = que.urlFinal;
  que.urlFinal.clear();
  const QString previousURL = que.url;
  que.url = StatusReply::Field(status, QStringLiteral("url"));
  if (que.url.isEmpty()) que.url = StatusReply::Field(status, QStringLiteral("address"));
  que.other = StatusReply::Field(status, QStringLiteral("note"));
  StreamTitle::Song song{NameField(status, QStringLiteral("nam")), NameField(status, QStringLiteral("art")),
                         NameField(status, QStringLiteral("alm"))};
  song.rating = StatusReply::Field(status, QStringLiteral("rate"));
  que.isVideo = Text::Equals(StatusReply::Field(status, QStringLiteral("video")), u"true");
  que.description = QVariant();
  que.lyrics = QVariant();
  iTrackKind = StatusReply::TrackKind(StatusReply::Field(status, QStringLiteral("class")),
                                      StatusReply::Field(status, QStringLiteral("cd")));
  // The player names a library track's file in the same field: only a stream has a stream address,
  // and a file path taken for one would become a dead web page in the links.
  if (iTrackKind != 1) que.url.clear();
  if (song.title.size() > 1 && song.title.startsWith(QLatin1Char('*')) && song.title.endsWith(QLatin1Char('*')))
    song.title = song.title.mid(1, song.title.size() - 2).trimmed();
  if (!que.url.isEmpty() && iTrackKind == 1) StreamTitle::FirstPass(song);

  // Lyrics or description, when the info pane shows them; the parse does not wait for them (a
  // player that does not answer gives "[err]" when its time is up).
  if (Preferences::ShowInfo && GlobalModule::iTunesIsOpen() && GlobalModule::iTunesResponsive) {
    if (Text::Equals(Preferences::TrackInfoType, u"lyr"))
      FetchLongField(sCurrentTrackID, QStringLiteral("lyr"));
    else if (Text::Equals(Preferences::TrackInfoType, u"des"))
      FetchLongField(sCurrentTrackID, QStringLiteral("des"));
  }
  if (!isRadioParadise()) {
    iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
    que.rpData.clear();
    if (StationFeedReader* reader = StationFeedReader::Existing(&w.Window())) reader->Drop();
  } else if (isPlaying) {
    // The station's record may name the song better than its stream title does: it is read afresh
    // (a reply to an earlier read may still name the song before), and the poll after its reply
    // shows what it names.
    if (StationFeedReader* reader = StationFeedReader::Existing(&w.Window())) reader->Drop();
    getRPdata();
  }
  que.file.clear();

  if (iTrackKind == 1) {
    const StreamTitle::Context context{que.url, isSmoothJazz() || isSmoothLounge() || isGoGirl(), previousURL,
                                       previous};
    const StreamTitle::Outcome outcome = StreamTitle::SecondPass(song, context);
    if (!outcome.storeDuration.isEmpty()) {
      que.storeTrackDuration = outcome.storeDuration;
      SetupForStoreTrackTime();
    }
    if (outcome.keepPrevious) change = false;
    if (outcome.noArtwork) seekArtwork = false;
  }
  que.title = song.title;
  que.artist = song.artist;
  que.album = song.album;
  que.rating = song.rating;
  que.ratingCalculated = song.ratingCalculated;
  if (CurrentTrackIsAd()) seekArtwork = false;
  return change;
}

// The change is to be shown: the previous track's work stops and the transition starts.
void NowPlaying::StartTrackChange(bool seekArtwork) {
  framePart.StopMouseDrag();
  tmrUpdatePlayerPosition()->SetMode(Timer::ModeOff);
  Q_EMIT news.TrackChanging();
  DebugStep(QStringLiteral("checkid_step3_art"));
  que.iTunesURL.clear();
  que.amazonURL.clear();
  que.storeTrackDuration.clear();
  UpdatePlayerPosition(true);
  thdAmazonLookup()->Kill();
  tmrLocalArtLookup()->SetMode(Timer::ModeOff);
  tmrPullArtworkFromQue()->SetMode(Timer::ModeOff);
  AlbumArt::CancelLookup();
  ITunesArtModule::CancelLookups();
  if (seekArtwork) CheckID_getArtwork();
  DebugStep(QStringLiteral("checkid_step3_art_done"));
  // What is still being announced belongs to the previous track.
  if (Preferences::VirtualDJmedia || Preferences::VirtualDJstream) Speech::Instance().Speak(QString());
  // A change that a next or previous command asked for is never announced.
  const bool stream = iTrackKind == 1;
  transitions.SetSpeakOnFlip(transitions.TransitionOverride() == 0 &&
                             ((Preferences::VirtualDJmedia && !stream) || (Preferences::VirtualDJstream && stream)));
  transitions.StartAnimation_WithPreload();
}

// ---- The pending track as a whole.

void NowPlaying::ClearQue() {
  peers.ClearLyrics();
  que.ClearTexts();
  iTrackKind = 0;
}

QString NowPlaying::GetFieldFromQue(const QString& tag) const {
  if (Text::Equals(tag, u"nam")) return que.title;
  if (Text::Equals(tag, u"art")) return que.artist;
  if (Text::Equals(tag, u"alm")) return que.album;
  if (Text::Equals(tag, u"rate") && !que.rating.isEmpty()) return que.rating;
  return StatusReply::Field(sLastStatus, tag);
}
