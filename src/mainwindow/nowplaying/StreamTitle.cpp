/*
 * Splits a stream's reported title line into title, artist and album, in two passes that edit one
 * Song in place. FirstPass strips announcements and decoration, cuts the text at the first kind of
 * separator that fits and removes format markers. SecondPass then uses the address: it fills
 * fields from query parameters and applies the habits of particular hosts, in places only while
 * artist and album are still blank, so it must run after the first. Results beyond the texts, such
 * as a duration to store or artwork to leave out, come back in Outcome. ParseStreamTitle runs both
 * on a copy of the reported song.
 */
#include "mainwindow/nowplaying/StreamTitle.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "core/GlobalModule_Text.h"
#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/WebsiteLine.h"

namespace StreamTitle {

namespace {

using Text::Contains;
using Text::NthField;

const QString kQuote = QStringLiteral("\"");

QString Trimmed(QStringView text, QStringView separator, int field) {
  return NthField(text, separator, field).trimmed();
}

// The text with its first occurrence of `part` (any case) taken out.
QString RemoveFirst(const QString& text, const QString& part) {
  // InStr counts from 1 and gives 0 for no match, hence the -1 in the cuts below.
  const int at = Text::InStr(text, part);
  if (at == 0) return text;
  return text.left(at - 1) + text.mid(at - 1 + part.size());
}

// A word that is a web address: with a scheme ("http://"), from "www.", or a host with a port or
// a path ("radio-x.example.net:8000/live"), or a host of three parts or more.
bool IsAddressWord(const QString& word) {
  if (word.contains(u"://") || Text::BeginsWith(word, u"www.")) return true;
  const auto isHostEnd = [](QChar c) { return c == QLatin1Char(':') || c == QLatin1Char('/'); };
  const qsizetype end = std::find_if(word.cbegin(), word.cend(), isHostEnd) - word.cbegin();
  const QString host = word.left(end);
  const bool hostOnly = end == word.size();
  // A word with no port or path must also hold two dots, so "Mr.X" is not taken for an address.
  return WebsiteLine::LooksLikeHost(host) && (!hostOnly || host.count(QLatin1Char('.')) >= 2);
}

// Stands for a hyphen of a web address while a text is split at hyphens: a station named by its
// address ("http://my-station.example.net/live") is no "artist-title", and cut at its hyphen it
// would show a piece of the address as the title and the rest as the artist.
constexpr char16_t kAddressHyphen = u'\uE000';

QString HideAddressHyphens(const QString& text) {
  if (!text.contains(u'-') || text.contains(kAddressHyphen)) return text;
  QStringList words = text.split(QLatin1Char(' '));
  for (QString& word : words)
    if (word.contains(u'-') && IsAddressWord(word)) word.replace(u'-', kAddressHyphen);
  return words.join(QLatin1Char(' '));
}

QString ShowAddressHyphens(QString text) { return text.replace(kAddressHyphen, u'-'); }

// The text holds a hyphen to split at, outside any web address.
bool HasSplittingHyphen(const QString& text) { return HideAddressHyphens(text).contains(u'-'); }

// "artist<sep>title<sep>album"; a web address is never cut at its own hyphens.
void SplitArtistTitleAlbum(Song& song, const QString& separator) {
  // The hidden copy is cut and each piece gets its hyphens back. Text after a third separator is
  // dropped: "A - B - C - D" gives artist A, title B, album C.
  const QString title = HideAddressHyphens(song.title);
  song.artist = ShowAddressHyphens(Trimmed(title, separator, 1));
  song.album = ShowAddressHyphens(Trimmed(title, separator, 3));
  song.title = ShowAddressHyphens(Trimmed(title, separator, 2));
}

// "artist<q>title<q>album" where the album may follow a blank field.
void SplitQuoted(Song& song, const QString& quote) {
  const QString title = song.title;
  song.artist = Trimmed(title, quote, 1);
  song.album = Trimmed(title, quote, 3);
  // In 'A "T" "Al"' the third field is the blank between the quoted parts, so the album is the
  // fourth.
  if (song.album.isEmpty()) song.album = Trimmed(title, quote, 4);
  song.title = Trimmed(title, quote, 2);
}

void SplitAtDoubleQuote(Song& song) {
  const QString title = song.title;
  if (Text::Equals(Trimmed(title, kQuote, 3), u"by")) {
    // "title" by "artist", perhaps with a rating.
    if (Contains(title, u"Rated:")) {
      song.ratingCalculated = true;
      song.rating = RatingFromTitle(title);
    }
    song.artist = Trimmed(title, kQuote, 4);
    song.album.clear();
    song.title = Trimmed(title, kQuote, 2);
  } else if (!title.startsWith(kQuote)) {
    // Not reached for a title that opens with a quote: it stays whole, which leaves the '"title"
    // from' form for QuotedFromAlbum.
    SplitQuoted(song, kQuote);
  }
}

void Split(Song& song) {
  // Only the first separator found is used, and the plain hyphen comes last: "A-B - T" is cut at "
  // - " and gives artist A-B, title T.
  if (Contains(song.title, u" - "))
    SplitArtistTitleAlbum(song, QStringLiteral(" - "));
  else if (Contains(song.title, kQuote))
    SplitAtDoubleQuote(song);
  else if (Contains(song.title, u"''"))
    SplitQuoted(song, QStringLiteral("''"));
  else if (HasSplittingHyphen(song.title))
    SplitArtistTitleAlbum(song, QStringLiteral("-"));
}

bool IsDecorated(const QString& title) {
  static const char16_t* const kStarts[] = {u"@ ", u"+ ", u"* "};
  static const char16_t* const kEnds[] = {u" *", u" +", u" @"};
  bool starts = false, ends = false;
  for (const char16_t* s : kStarts) starts = starts || Text::BeginsWith(title, s);
  for (const char16_t* e : kEnds) ends = ends || Text::EndsWith(title, e);
  return starts && ends;
}

// The format marker as a word of its own: the words on either side join where it was.
QString RemoveMarkerWord(const QString& title, const QString& marker) {
  // The added spaces let a marker at either end match too; they can remain in the result, so the
  // caller must trim it.
  return RemoveFirst(QLatin1Char(' ') + title + QLatin1Char(' '), QLatin1Char(' ') + marker + QLatin1Char(' '));
}

QString PercentDecoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// Song fields carried in the address's query; the first occurrence of a name wins.
void ReadAddressParameters(Song& song, const QString& url, Outcome& outcome) {
  const int question = Text::InStr(url, u"?");
  // The 1-based place of "?" is the 0-based index of the character after it, so mid starts right
  // behind the mark; without one the whole address is split.
  const QString query = question ? url.mid(question) : url;
  const QStringList pieces = query.split(QLatin1Char('&'));
  // Walking backwards lets the earliest piece write last: "title=A&title=B" ends with A. A
  // duration is divided by 1000 and rounded, so 215600 is stored as 216.
  for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
    const QString& piece = *it;
    if (Text::BeginsWith(piece, u"title="))
      song.title = PercentDecoded(piece.mid(6));
    else if (Text::BeginsWith(piece, u"artist="))
      song.artist = PercentDecoded(piece.mid(7));
    else if (Text::BeginsWith(piece, u"album="))
      song.album = PercentDecoded(piece.mid(6));
    else if (Text::BeginsWith(piece, u"duration="))
      outcome.storeDuration = QString::number(qint64(std::round(StatusReply::LeadingNumber(piece.mid(9)) / 1000)));
  }
  // A title parameter may hold the whole line, so it is split here when no artist or album is
  // known.
  if (song.artist.isEmpty() && song.album.isEmpty() && Contains(song.title, u" - "))
    SplitArtistTitleAlbum(song, QStringLiteral(" - "));
}

bool OnHost(const Context& context, const QString& host) { return !host.isEmpty() && Contains(context.url, host); }

// "Surname, First" artists, joined by "&", become "First Surname".
QString FirstNamesFirst(const QString& artist) {
  QStringList pieces = artist.split(QLatin1Char('&'));
  for (QString& piece : pieces) {
    // "Doe, Ann & Roe, Bob" becomes "Ann Doe & Bob Roe"; the extra spaces keep names apart from
    // "&" and are thinned out at the end.
    if (Text::CountFields(piece, u", ") == 2)
      piece = QLatin1Char(' ') + NthField(piece, u", ", 2) + QLatin1Char(' ') + NthField(piece, u", ", 1) +
              QLatin1Char(' ');
  }
  return Text::ReplaceAll(pieces.join(QLatin1Char('&')), QStringLiteral("  "), QStringLiteral(" ")).trimmed();
}

// "\"title\" from 'album'", and "track 12 title".
void QuotedFromAlbum(Song& song) {
  if (Contains(song.title, u"\" from '")) {
    const QString oldTitle = song.title;
    const QString newTitle = TitleCase(GlobalModule::ExtractQuotedText(oldTitle, kQuote));
    // The search for the album starts past the title, so an apostrophe inside the title is not
    // taken for the album's opening quote.
    song.album =
        TitleCase(GlobalModule::ExtractQuotedText(Text::Mid(oldTitle, int(newTitle.size()) + 2), QStringLiteral("'")));
    song.title = newTitle;
  }
  if (Text::BeginsWith(song.title, u"track ")) {
    const QString number = NthField(song.title, u" ", 2);
    song.title = Text::Mid(song.title, int(number.size()) + 7);
  }
}

bool IsStationBreak(const Song& song) {
  static const char16_t* const kCodes[] = {u"SS", u"JF", u"LP", u"TT"};
  if (Text::Equals(song.artist, u"PUB")) return true;
  for (const char16_t* code : kCodes)
    if (Text::Equals(song.artist, code) || Text::Equals(song.album, code)) return true;
  return false;
}

void SmoothStationMarkers(Song& song, const Context& context, Outcome& outcome) {
  // After the split, "NEW RELEASE - A" has the marker as artist and A as title; this moves A into
  // the artist and leaves the title blank.
  auto songLineToArtist = [&] {
    song.artist = song.title;
    song.title.clear();
  };
  if (Text::Equals(song.title, u"NEW RELEASE"))
    song.title.clear();
  else if (Text::Equals(song.artist, u"NEW RELEASE"))
    songLineToArtist();
  else if (Text::Equals(song.artist, u"HOT PICK"))
    songLineToArtist();
  else if (Text::Equals(song.album, u"HOT PICK"))
    song.album.clear();
  else if (Text::Equals(song.artist, u"SL LOFT"))
    songLineToArtist();
  else if (IsStationBreak(song)) {
    // A break within the same stream keeps the previous song; after a change of address that song
    // belongs to another stream, so a station label is set instead.
    if (Text::Equals(context.previousUrl, context.url)) {
      song.title = context.previous.title;
      song.artist = context.previous.artist;
      song.album = context.previous.album;
      outcome.keepPrevious = true;
    } else {
      song.artist.clear();
      song.album = QStringLiteral("Station ID");
      song.title.clear();
      outcome.noArtwork = true;
    }
  }
}

}  // namespace

QString RatingFromTitle(const QString& title) {
  const QString text = NthField(Trimmed(title, u"Rated:", 2), u" ", 1);
  if (!text.contains(QLatin1Char('/'))) return text;
  const double over = StatusReply::LeadingNumber(NthField(text, u"/", 2));
  // A zero or unreadable divisor gives no rating, which also avoids dividing by zero; "4/5" goes
  // on to give 80.
  if (over == 0) return QString();
  const double percent = std::clamp(StatusReply::LeadingNumber(NthField(text, u"/", 1)) / over * 100, 0.0, 100.0);
  return QString::number(percent);
}

QString TitleCase(const QString& text) {
  QString out = text.toLower();
  bool wordStart = true;
  for (QChar& c : out) {
    if (c.isLetterOrNumber()) {
      if (wordStart) c = c.toUpper();
      wordStart = false;
    } else {
      // An apostrophe or hyphen does not start a word: "don't (live)" becomes "Don't (Live)".
      wordStart = c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char('"');
    }
  }
  return out;
}

void FirstPass(Song& song) {
  if (Contains(song.title, u"Now Playing:")) song.title = NthField(song.title, u"Now Playing:", 2);
  // "* *" has three characters but counts as decorated; without the floor of 0, the length of -1
  // would make mid return the rest of the text.
  if (IsDecorated(song.title)) song.title = song.title.mid(2, qMax<qsizetype>(0, song.title.size() - 4));
  song.title = Text::ReplaceAll(song.title, QStringLiteral("SWISS RADIO"), QString());
  Split(song);
  song.title = RemoveFirst(song.title, QStringLiteral("Enhanced MP3"));
  song.title = RemoveFirst(song.title, QStringLiteral("Enhanced AAC"));
  song.title = RemoveMarkerWord(song.title, QStringLiteral("HE AAC"));
  song.title = RemoveMarkerWord(song.title, QStringLiteral("HE-AAC")).trimmed();
}

Outcome SecondPass(Song& song, const Context& context) {
  Outcome outcome;
  if (song.artist.isEmpty() && song.album.isEmpty() && Text::CountFields(song.title, u" | ") > 2) {
    const QString title = song.title;
    song.artist = NthField(title, u" | ", 1);
    song.album = NthField(title, u" | ", 3);
    song.title = NthField(title, u" | ", 2);
  }
  if (Contains(context.url, u"&") && Contains(context.url, u"=")) ReadAddressParameters(song, context.url, outcome);
  if (Contains(song.album, u"from the") && Contains(song.album, u"album") && Contains(song.album, kQuote))
    song.album = NthField(song.album, kQuote, 2);
  // Reaches, for example, a title that an address parameter has set since the first pass.
  if (OnHost(context, ServiceAddresses::StationHost1) && song.artist.isEmpty() && song.album.isEmpty() &&
      HasSplittingHyphen(song.title))
    SplitArtistTitleAlbum(song, QStringLiteral("-"));
  if (OnHost(context, ServiceAddresses::StationHost2)) song.artist = FirstNamesFirst(song.artist);
  if (OnHost(context, ServiceAddresses::StationHost3) && Contains(song.title, u" by ")) {
    const QString title = song.title;
    song.artist = TitleCase(NthField(title, u" by ", 2)).trimmed();
    song.title = TitleCase(NthField(title, u" by ", 1)).trimmed();
  }
  if (OnHost(context, ServiceAddresses::StationHost4)) QuotedFromAlbum(song);
  // Runs last, so that a previous song put back here is not changed by another rule.
  if (context.smoothStation) SmoothStationMarkers(song, context, outcome);
  return outcome;
}

Parsed ParseStreamTitle(const Song& reported, const Context& context) {
  Parsed parsed{reported, {}};
  FirstPass(parsed.song);
  parsed.outcome = SecondPass(parsed.song, context);
  return parsed;
}

}  // namespace StreamTitle
