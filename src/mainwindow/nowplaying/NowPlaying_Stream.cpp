// The stream stations: which station the pending track belongs to, the current song's web pages,
// and the feed station's now-playing record.
#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/TrackInfoDisplay.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StationFeed.h"
#include "mainwindow/nowplaying/StationFeedReader.h"
#include "mainwindow/nowplaying/Stations.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Dialogs.h"
#include "platform/VarnoliteWindow.h"
#include "tunemarks/LinkManager.h"

namespace {

bool Authorized() { return GlobalModule::ActionAuthorized(); }

// Through the links' one opener, so every web page opens the same way.
void OpenWebPage(const QUrl& url) { LinkManager::OpenAddress(url.toString(QUrl::FullyEncoded)); }

}  // namespace

bool NowPlaying::isRadioParadise() const { return Stations::IsRadioParadise(que.url); }
bool NowPlaying::isRadioParadiseLRC() const { return Stations::IsRadioParadiseLRC(que.url); }
bool NowPlaying::isSmoothJazz() const { return Stations::IsSmoothJazz(que.url); }
bool NowPlaying::isSmoothLounge() const { return Stations::IsSmoothLounge(que.url); }
bool NowPlaying::isGoGirl() const { return Stations::IsGoGirl(que.url); }
bool NowPlaying::isYourMacLife() const { return Stations::IsYourMacLife(que.url); }
bool NowPlaying::isTrackStream_UnknownSource() const { return Stations::IsUnknownSource(iTrackKind, que.url); }

QString NowPlaying::GetStreamURL() const {
  return Stations::SongPage({que.url, que.rpData, que.urlFinal, trackView()->Text(1)});
}

QString NowPlaying::GetAmazonURL() const {
  return Stations::ShopPath(
      {que.title, que.artist, Preferences::CleanTags, que.rpData, que.amazonURL, isRadioParadise()});
}

void NowPlaying::SearchStream(bool toClipboard) {
  if (!Authorized()) return Dialogs::Beep();
  // The address comes from the stream's own texts: only a web page is opened or copied.
  const QString address = GetStreamURL();
  const QUrl page = Stations::OpenableAddress(address);
  if (page.isEmpty()) return Dialogs::Beep();
  if (toClipboard)
    QGuiApplication::clipboard()->setText(address.trimmed());
  else
    OpenWebPage(page);
}

void NowPlaying::SearchAmazon() {
  if (!Authorized()) return Dialogs::Beep();
  const QString path = GetAmazonURL();
  LinkManager::LaunchAmazon(path);
}

void NowPlaying::SearchCollectorsChoice() {
  if (!Authorized()) return Dialogs::Beep();
  OpenWebPage(QUrl(Stations::CollectorsChoiceAddress(que.title, que.artist, que.album)));
}

// ---- The feed station's record.

QString NowPlaying::CleanupRPtag(const QString& text) { return StationFeed::CleanupRPtag(text); }

// The record is read in the background (a slow or silent feed must not hold the window); the
// status poll after its reply applies it (RefreshStationFeed).
void NowPlaying::getRPdata() {
  if (isRadioParadiseLRC()) {
    iRadioParadiseTimeEnd = iRadioParadiseTimeStart = 0;
    que.rpData.clear();
    if (StationFeedReader* reader = StationFeedReader::Existing(&w.Window())) reader->Drop();
    return;
  }
  const QUrl feed(QStringLiteral("http://") + ServiceAddresses::RadioParadiseFeedHost +
                  QStringLiteral("/now_playing.xml"));
  StationFeedReader::Of(&w.Window()).Request(feed, GlobalModule::DefaultUserAgent());
}

// A playing stream of the feed station: a reply that came since the last poll is applied; true
// when it is a new, non-empty record that the display should show. Else, when the record is due,
// a read starts (at most one at a time, and not right after a failed one).
bool NowPlaying::RefreshStationFeed() {
  if (!isRadioParadise() || !isPlaying) return false;
  StationFeedReader* reader = StationFeedReader::Existing(&w.Window());
  const std::optional<QString> body = reader ? reader->Take() : std::nullopt;
  if (!body) {
    if (StationFeed::RefreshDue(GlobalModule::GetUnixTime(), qint32(Preferences::RPtimeoffset), iRadioParadiseTimeEnd))
      getRPdata();
    return false;
  }
  const QString previous = que.rpData;
  que.rpData = *body;
  StationFeed::Input in{que.rpData,
                        que.title,
                        que.album,
                        que.artist,
                        iRadioParadiseTimeEnd,
                        peers.PositionBar().duration,
                        qint32(Preferences::RPtimeoffset),
                        GlobalModule::GetUnixTime()};
  const StationFeed::Result r = StationFeed::Apply(in);
  que.title = r.title;
  que.album = r.album;
  que.artist = r.artist;
  iRadioParadiseTimeStart = r.start;
  iRadioParadiseTimeEnd = r.end;
  if (r.learnOffset) Preferences::RPtimeoffset = quint32(r.offset);
  PositionUpdate bar{.position = r.position};
  if (r.setDuration) bar.duration = r.duration;
  Q_EMIT news.PositionChanged(bar);
  if (r.clearRating) {
    que.rating.clear();
  } else {
    que.ratingCalculated = true;
    que.rating = r.rating;
  }
  return !que.rpData.isEmpty() && que.rpData != previous;
}
