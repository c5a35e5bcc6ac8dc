// The addresses of a song's links: store and shop, share pages and searches. Pure text builders.
#include "core/AlbumArt_Cleanup.h"
#include "core/GlobalModule_Text.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

namespace {

QString Quoted(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// Matched right after its separator with its end left open: `app=` finds an app parameter of
// whatever value, while `myapp=` does not count as one.
bool HasParameter(const QString& address, const QString& keyAndValue) {
  return address.contains(QLatin1Char('&') + keyAndValue) || address.contains(QLatin1Char('?') + keyAndValue);
}

// The shop address of the song when the caller has no link of its own.
QString LinkOrShop(const TrackInfo& song, const QString& link) {
  return link.isEmpty() ? BuildAmazonURL(song.AmazonURL) : link;
}

}  // namespace

// Escapes the UTF-8 bytes of everything but ASCII letters, digits and - . _ ~, so a & in a title
// cannot end its parameter: `A & B` becomes `A%20%26%20B`.
QString URLEncode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString AppendParameter(const QString& address, const QString& parameter) {
  QString bare = parameter;
  // The address decides the separator, so the parameter's own is dropped: `&app=music` is joined
  // as `?app=music` to an address without a ? and as `&app=music` to one that has it.
  if (bare.startsWith(QLatin1Char('&')) || bare.startsWith(QLatin1Char('?'))) bare.remove(0, 1);
  if (bare.isEmpty()) return address;
  return address + (address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + bare;
}

// The caller's part is joined on unescaped, so it must come already encoded. An empty one still
// gives the address of the shop itself.
QString BuildAmazonURL(const QString& pathAndQuery) {
  return QStringLiteral("http://") + ServiceAddresses::WebShopHost + Preferences::AmazonLocation + pathAndQuery;
}

QString AffiliateParameter() {
  const QString token = ServiceAddresses::StoreAffiliateToken;
  return token.isEmpty() ? QString() : QStringLiteral("&at=") + token;
}

QString WrapiTunesAffiliateLink(const QString& address) {
  if (address.isEmpty() || AffiliateParameter().isEmpty()) return address;
  // An address that already carries the token is left alone, so wrapping twice adds it once; a
  // link found by the store search passes through here twice.
  if (HasParameter(address, QStringLiteral("at=") + ServiceAddresses::StoreAffiliateToken)) return address;
  return AppendParameter(address, AffiliateParameter());
}

QString PrepareiTunesLinks(const QString& address, bool appleMusic) {
  // Nothing to open stays nothing: a lone app parameter is no address.
  if (address.isEmpty()) return QString();
  const QString app = appleMusic ? QStringLiteral("music") : QStringLiteral("itunes");
  QString link = WrapiTunesAffiliateLink(address);
  const auto replaceFirst = [&link](const QString& from, const QString& to) {
    const int at = link.indexOf(from);
    if (at >= 0) link.replace(at, from.size(), to);
  };
  // The https step comes first so that the next one catches its result and both schemes end as
  // itms. OpenAddress turns itms into https for the browser; a copied link keeps it.
  replaceFirst(QStringLiteral("https://"), QStringLiteral("http://"));
  replaceFirst(QStringLiteral("http://"), QStringLiteral("itms://"));
  // An app parameter already there is rewritten, not joined by a second one: with appleMusic
  // false, `?i=1&app=music` becomes `?i=1&app=itunes`. SearchiTunes relies on this when it
  // prepares the finished search address again with the user's choice.
  if (HasParameter(link, QStringLiteral("app="))) {
    for (const QString& sep : {QStringLiteral("&"), QStringLiteral("?")}) {
      link.replace(sep + QStringLiteral("app=music"), sep + QStringLiteral("app=") + app);
      link.replace(sep + QStringLiteral("app=itunes"), sep + QStringLiteral("app=") + app);
    }
    return link;
  }
  return AppendParameter(link, QStringLiteral("&app=") + app);
}

QString BuildiTunesSearchURL(const QString& title, const QString& artist, bool, bool) {
  const QString term = URLEncode(PlainField(PlainField(title) + QLatin1Char(' ') + PlainField(artist)));
  const QString address = ServiceAddresses::MusicStoreSite + QStringLiteral("/search?term=") + term +
                          QStringLiteral("&country=US&media=music&app=music") + AffiliateParameter();
  return PrepareiTunesLinks(address, false);
}

// With title T, artist A and album B the text is `"T" by A`; without the title it is `"B" by A`. A
// name standing alone gets no quotes, and a song with none of the three gives an empty text.
QString GetSummary(const TrackInfo& song) {
  const QString title = PlainField(song.Title);
  const QString artist = PlainField(song.Artist);
  const QString album = PlainField(song.Album);
  if (!title.isEmpty()) return artist.isEmpty() ? title : Quoted(title) + QStringLiteral(" by ") + artist;
  if (artist.isEmpty()) return album;
  return album.isEmpty() ? artist : Quoted(album) + QStringLiteral(" by ") + artist;
}

QString FacebookShareURL(const TrackInfo& song, const QString& link) {
  return ServiceAddresses::SocialShareSite + QStringLiteral("/share.php?t=") + URLEncode(GetSummary(song)) +
         QStringLiteral("&u=") + URLEncode(LinkOrShop(song, link));
}

QString TwitterShareURL(const TrackInfo& song, const QString& link) {
  // Text and link form one status value and are encoded together. Unlike on the other share pages,
  // an empty link is not replaced by the shop address.
  return ServiceAddresses::ShortPostSite + QStringLiteral("/home?status=") +
         URLEncode(GetSummary(song) + QStringLiteral(" - ") + link);
}

QString TumblrShareURL(const TrackInfo& song, const QString& link) {
  return ServiceAddresses::BlogShareSite + QStringLiteral("/share?v=3&u=") + URLEncode(LinkOrShop(song, link)) +
         QStringLiteral("&t=") + URLEncode(GetSummary(song));
}

QString FacebookSearchURL(const QString& text) {
  return ServiceAddresses::SocialSearchSite + QStringLiteral("/search/pages/?q=") +
         GlobalModule::EncodeForURL(PlainField(text));
}

QString BandcampSearchURL(const QString& text) {
  return ServiceAddresses::MusicSiteSearch + QStringLiteral("/search?q=") +
         GlobalModule::EncodeForURL(PlainField(text));
}

// Raises the first letter after white space and leaves the rest: `the dark SIDE` becomes `The Dark
// SIDE`, and `ac/dc` becomes `Ac/dc`.
QString TitleCase(const QString& text) {
  QString result = text;
  bool wordStart = true;
  for (QChar& c : result) {
    if (c.isSpace()) {
      wordStart = true;
    } else {
      if (wordStart) c = c.toUpper();
      wordStart = false;
    }
  }
  return result;
}

QString WikipediaURL(const QString& text) {
  // Spaces must become underscores before encoding, which keeps underscores but would turn the
  // spaces into %20.
  return ServiceAddresses::EncyclopediaSite + QStringLiteral("/wiki/") +
         URLEncode(TitleCase(text).replace(QLatin1Char(' '), QLatin1Char('_')));
}

QString LyricsSearchURL(const TrackInfo& song, const QString& engine) {
  const QString site = engine.compare(QLatin1String("bing"), Qt::CaseInsensitive) == 0
                           ? ServiceAddresses::OtherWebSearchSite
                           : ServiceAddresses::WebSearchSite;
  const QString query =
      QStringLiteral("lyrics ") + Quoted(PlainField(song.Artist)) + QLatin1Char(' ') + Quoted(PlainField(song.Title));
  return site + QStringLiteral("/search?q=") + URLEncode(query);
}

QString PlainField(const QString& text) { return AlbumArt::CleanupField(text, false); }

}  // namespace LinkManager
