/*
 * Builds and tests cover addresses by working on text alone; nothing is fetched and no state is
 * kept between calls. A feed record yields an address through its product number or its own cover
 * field, and an empty result means it names no cover. For the cover folder, the artist and album
 * are first reduced to a name, which is then placed in an address.
 */
#include "artwork/StationCovers.h"

#include <QStringList>

#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"

namespace StationCovers {

namespace {

// A record field that is missing or "0" names nothing.
bool Names(const QString& field) { return !field.isEmpty() && field != u"0"; }

// The first "http://" taken out, wherever it stands.
QString WithoutFirstScheme(const QString& address) {
  // Positions count from 1, so 0 means not found and the removal starts at at - 1.
  const int at = Text::InStr(address, u"http://");
  if (at == 0) return address;
  QString rest = address;
  return rest.remove(at - 1, 7);
}

bool KeptCharacter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

// The first two words of a text that keep anything after cleaning, in their order.
void AppendTwoWords(const QString& text, QStringList& parts) {
  // Only words that keep something count towards the two, so "Red & Blue Band" gives "Red" and
  // "Blue".
  int taken = 0;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString kept = SanitizeWord(word);
    if (kept.isEmpty()) continue;
    parts.append(kept);
    if (++taken == 2) return;
  }
}

}  // namespace

QString CoverHost(const QString& coverHost, const QString& domain) {
  return coverHost.isEmpty() ? QStringLiteral("www.") + domain : coverHost;
}

QString FeedRecordCover(const QString& address, const QString& record, const QString& host) {
  const QString asin = PXMLmodule::GetPXML(record, QStringLiteral("asin"));
  if (Text::CountFields(WithoutFirstScheme(address), u"/") < 3 && Names(asin))
    return QStringLiteral("http://") + host + QStringLiteral("/graphics/covers/l/") + asin + QStringLiteral(".jpg");
  const QString coverArt = PXMLmodule::GetPXML(record, QStringLiteral("coverart"));
  if (!Names(coverArt)) return QString();
  return Text::ReplaceAll(Text::ReplaceAll(coverArt, QStringLiteral("SZZZ"), QStringLiteral("LZZZ")),
                          QStringLiteral("MZZZ"), QStringLiteral("LZZZ"));
}

bool IsFeedMetadataPage(const QString& address, const QString& host) {
  return Text::Contains(address, QString(QStringLiteral("http://") + host + QStringLiteral("/graphics/metadata")));
}

bool IsPictureAddress(const QString& address) {
  // The search starts at the second character and accepts a match anywhere after it, so
  // "a.jpg?x=1" passes too.
  for (const char16_t* ext : {u".jpg", u".jpeg", u".png", u".tiff"})
    if (Text::InStr(address, ext, 2) > 0) return true;
  return false;
}

QString LargeCover(const QString& address) {
  return Text::ReplaceAll(address, QStringLiteral("covers/m/"), QStringLiteral("covers/l/"));
}

QString CoverFolderName(const QString& artist, const QString& album) {
  QStringList parts;
  AppendTwoWords(artist, parts);
  AppendTwoWords(album, parts);
  return parts.join(QLatin1Char('_')).toLower();
}

QString CoverFolderAddress(const QString& host, const QString& name) {
  return QStringLiteral("http://") + host + QStringLiteral("/images/cd_covers/") + name + QStringLiteral(".jpg");
}

// Accented letters are dropped, not converted: "Café" becomes "Caf".
QString SanitizeWord(const QString& word) {
  QString kept;
  kept.reserve(word.size());
  for (const QChar c : word)
    if (KeptCharacter(c)) kept.append(c);
  return kept;
}

QString StripPunctuation(const QString& text) {
  QString out = text;
  out.remove(QLatin1Char('.'));
  out.remove(QLatin1Char('\''));
  out.remove(QLatin1Char(','));
  return out;
}

}  // namespace StationCovers
