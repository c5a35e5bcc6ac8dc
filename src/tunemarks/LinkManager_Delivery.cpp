// Delivering a song's links: copied with Command held, else opened in the web browser; the kiosk
// password guards what would leave the locked display for a browser.
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonObject>

#include "core/GlobalModule_Kiosk.h"
#include "platform/Dialogs.h"
#include "platform/PointerKeys.h"
#include "platform/UrlOpener.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

namespace {

void Deliver(const QString& address) {
  if (!SendToClipboard(address)) OpenAddress(address);
}

// Copied or opened as the user asked when choosing the command, whatever keys are held by the time
// the address is known.
void Deliver(const QString& address, bool copy) {
  if (!copy)
    OpenAddress(address);
  else
    QGuiApplication::clipboard()->setText(address);
}

bool Authorized() {
  if (GlobalModule::ActionAuthorized()) return true;
  Dialogs::Beep();
  return false;
}

}  // namespace

bool SendToClipboard(const QString& address) {
  if (!PointerKeys::CommandKeyDown()) return false;
  QGuiApplication::clipboard()->setText(address);
  return true;
}

bool OpenAddress(const QString& address) {
  QUrl url(address);
  const QString scheme = url.scheme().toLower();
  // There is no store application here: its pages open in the web browser.
  if (scheme == QLatin1String("itms")) url.setScheme(QStringLiteral("https"));
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("itms"))) {
    qWarning().noquote() << "Not a web address, not opened:" << address;
    return false;
  }
  UrlOpener::Open(url);
  return true;
}

void ShareOnFacebook(const TrackInfo& song, const QString& link) { Deliver(FacebookShareURL(song, link)); }
void ShareOnTwitter(const TrackInfo& song, const QString& link) { Deliver(TwitterShareURL(song, link)); }
void ShareOnTumblr(const TrackInfo& song, const QString& link, const QString&) { Deliver(TumblrShareURL(song, link)); }

void SearchFacebook(const QString& text) {
  if (Authorized()) Deliver(FacebookSearchURL(text));
}

void SearchBandcamp(const QString& text) {
  if (Authorized()) Deliver(BandcampSearchURL(text));
}

void SearchWikipedia(const QString& text) {
  if (Authorized()) Deliver(WikipediaURL(text));
}

void SearchLyrics(const TrackInfo* song, const QString& engine) {
  if (!song || !Authorized()) return;
  OpenAddress(LyricsSearchURL(*song, engine));
}

void LaunchAmazon(const QString& pathAndQuery) { Deliver(BuildAmazonURL(pathAndQuery)); }

void SearchiTunes(const TrackInfo& song, bool appleMusic) {
  if (!Authorized()) return;
  // A page the store lookup already found is opened, Command or not.
  if (!song.iTunesURL.isEmpty()) {
    OpenAddress(PrepareiTunesLinks(song.iTunesURL, appleMusic));
    return;
  }
  const QString title = PlainField(song.Title);
  const QString artist = PlainField(song.Artist);
  const QString album = PlainField(song.Album);
  const QString storedTitle = song.Title, storedArtist = song.Artist;
  const bool copy = PointerKeys::CommandKeyDown();
  // The store answers in the background: the window goes on meanwhile.
  StoreSearch(title + QLatin1Char(' ') + artist, title, artist, album, [=](const QJsonObject& entry) {
    QString link = entry.value(QStringLiteral("trackViewUrl")).toString();
    link =
        link.isEmpty() ? BuildiTunesSearchURL(storedTitle, storedArtist, false, false) : WrapiTunesAffiliateLink(link);
    Deliver(PrepareiTunesLinks(link, appleMusic), copy);
  });
}

}  // namespace LinkManager
