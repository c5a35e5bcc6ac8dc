/*
 * Separate rules for a track's picture that share no state and do not call one another. ArtKey
 * names the picture and IsStale judges its age, while StationLogo picks a badge from flags or the
 * title. The last two shape text for display and for a file name.
 */
#include "mainwindow/nowplaying/artwork/ArtChoice.h"

#include <cstdlib>

#include "artwork/AlbumArt.h"
#include "core/TextHelpers.h"

namespace ArtChoice {

namespace {

constexpr qint64 kFreshSeconds = 43200;
constexpr qint64 kRetrySeconds = 300;

QString RemoveFirst(const QString& text, QStringView part) {
  // InStr counts from 1 and gives 0 for no match, hence the at - 1 below.
  const int at = Text::InStr(text, part);
  return at == 0 ? text : text.left(at - 1) + text.mid(at - 1 + part.size());
}

enum class Match { Equals, BeginsWith, Contains };

}  // namespace

QString ArtKey(const QString& title, const QString& artist, const QString& album, qint64 trackKind, bool isVideo,
               const QString& trackID) {
  const bool stream = trackKind == 1;
  const QString shortKey = artist + album;
  // Must come before the joined keys: without artist and album the key would be the title alone,
  // which different tracks can share.
  if (shortKey.isEmpty() && !stream && !trackID.isEmpty()) return AlbumArt::OwnTrackKey(trackID);
  const bool fullKey = isVideo || stream;
  return !shortKey.isEmpty() && !fullKey ? shortKey : title + artist + album;
}

bool IsStale(bool haveFile, bool fileHasBytes, qint64 ageSeconds) {
  const qint64 limit = fileHasBytes ? kFreshSeconds : kRetrySeconds;
  // The absolute value makes a file dated too far in the future stale as well. The limit itself is
  // still fresh: an empty file passes at 300 s and fails at 301 s.
  return !haveFile || std::llabs(ageSeconds) > limit;
}

Logo StationLogo(const QString& title, bool radioParadise, bool smoothJazz, bool smoothLounge) {
  if (radioParadise) return {QStringLiteral("logo_rp"), QStringLiteral("rp")};
  if (smoothJazz) return {QStringLiteral("logo_sj"), QStringLiteral("sj")};
  if (smoothLounge) return {QStringLiteral("logo_sl"), QStringLiteral("sl")};
  // The first matching row wins, so a narrower name must stand above a broader one: "ESPN
  // Deportes" would otherwise be caught by the "ESPN" prefix.
  static const struct {
    Match match;
    const char16_t* text;
    const char* picture;
  } kBroadcasters[] = {
      {Match::Equals, u"BBC World Service", "logo_bbc"},
      {Match::Equals, u"Beats 1", "logo_bbc"},
      {Match::Equals, u"Bloomberg Radio", "logo_bloomberg"},
      {Match::Equals, u"CBS News Radio", "logo_cbs"},
      {Match::Equals, u"CBS Sports Radio", "logo_cbs_sports"},
      {Match::Equals, u"ESPN Deportes", "logo_espn_deportes"},
      {Match::BeginsWith, u"ESPN", "logo_espn"},
      {Match::Contains, u"KQED", "logo_kqed"},
      {Match::Contains, u"MPR News", "logo_mpr"},
      {Match::Equals, u"NBC Sports Radio", "logo_nbc_sport"},
      {Match::BeginsWith, u"NPR", "logo_npr"},
      {Match::BeginsWith, u"PRI News", "logo_pri"},
  };
  for (const auto& row : kBroadcasters) {
    const QStringView text(row.text);
    const bool hit = row.match == Match::Equals       ? Text::Equals(title, text)
                     : row.match == Match::BeginsWith ? Text::BeginsWith(title, text)
                                                      : Text::Contains(title, text);
    // The key is the full title, not the row's text, so two "NPR" titles share a picture but keep
    // separate keys.
    if (hit) return {QString::fromLatin1(row.picture), title};
  }
  return {};
}

QString ShortAddress(const QString& urlFinal) {
  QString u = RemoveFirst(RemoveFirst(urlFinal, u"http://"), u"www.");
  if (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

QString ExportFileName(const QString& title, const QString& artist, const QString& album, const QString& type) {
  QString name = album.isEmpty() ? title + QStringLiteral(" - ") + artist : artist + QStringLiteral(" - ") + album;
  name += QLatin1Char('.') + type;
  // Replaced after joining, so every part is covered: artist "A/B", album "Live" and type "png"
  // give "A-B - Live.png".
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  name.replace(QChar(0), QLatin1Char('-'));
  return name;
}

}  // namespace ArtChoice
