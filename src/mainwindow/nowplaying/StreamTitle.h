#pragma once
#include <QString>

// Working a stream's one line of text into a song's title, artist and album, as the stations write
// it: decorations and format markers dropped, the usual separators split, "by" and "Rated:" parts,
// song fields in the stream address's query, and the house styles of a few station hosts. Pure
// functions; every test ignores letter case.
namespace StreamTitle {

struct Song {
  QString title, artist, album;
  QString rating;  // set only by a "Rated:" part
  bool ratingCalculated = false;
  bool operator==(const Song&) const = default;
};

// What the second pass knows besides the song.
struct Context {
  QString url;                 // the stream's address
  bool smoothStation = false;  // a station that marks new releases, hot picks and station breaks
  QString previousUrl;         // the address of the track shown before
  Song previous;               // the song shown before
};

// What the second pass decided besides the song.
struct Outcome {
  QString storeDuration;      // whole seconds from a duration parameter of the address; empty when none
  bool keepPrevious = false;  // a station break on the same stream: keep showing the last song
  bool noArtwork = false;     // a station break: nothing to look artwork up for
  bool operator==(const Outcome&) const = default;
};

// First pass, on the stream title as the player reports it: "Now Playing:", decorations, the
// splits and the format markers.
void FirstPass(Song& song);
// Second pass, after the station's own feed had its say: bars, address parameters, quoted album
// phrases, the station hosts' styles and the smooth stations' markers.
Outcome SecondPass(Song& song, const Context& context);

// Both passes, for a stream whose station has no feed of its own.
struct Parsed {
  Song song;
  Outcome outcome;
};
Parsed ParseStreamTitle(const Song& reported, const Context& context);

// "Rated: 4/5" style ratings: the first word after "Rated:", and a fraction as a percentage
// clamped to 0..100; a fraction over zero or over a non-number gives no rating.
QString RatingFromTitle(const QString& title);

// Each word's first letter a capital, the rest small.
QString TitleCase(const QString& text);

}  // namespace StreamTitle
