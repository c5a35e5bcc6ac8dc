#include "core/GlobalModule_Ads.h"

#include "core/AlbumArt_Cleanup.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"

namespace GlobalModule {

namespace {

// An empty text is never taken to hold a marker or another field: an absent artist must not make
// every note text "contain" it.
bool Holds(const QString& text, const QString& part) { return !part.isEmpty() && Text::Contains(text, part); }

bool AnyHolds(const QString& a, const QString& b, const QString& c, const QString& part) {
  return Holds(a, part) || Holds(b, part) || Holds(c, part);
}

// A web address written into the field: the first "www." comes before the first ".com".
bool NamesWebAddress(const QString& text) {
  const int www = Text::InStr(text, u"www.");
  const int com = Text::InStr(text, u".com");
  return www != 0 && com != 0 && www < com;
}

// Artist names that only station breaks use.
bool IsBreakArtist(const QString& artist) {
  if (Text::BeginsWith(artist, u"Jingle") && artist.size() < 12) return true;
  if (Text::BeginsWith(artist, u"Provider") && artist.size() < 14) return true;
  for (const char16_t* sponsor : {u"Ad Council", u"Adcor", u"WebEx"})
    if (Text::BeginsWith(artist, sponsor)) return true;
  if (Text::Equals(artist, u"Pub")) return true;
  return Text::BeginsWith(artist, u"Get ") && Text::Contains(artist, u"Premium");
}

}  // namespace

bool CurrentTrackIsAd(const PendingTrackFields& track, bool cleanTags) {
  if (track.iTrackKind != 1) return false;

  QString title = track.title, artist = track.artist, album = track.album;
  if (cleanTags) {
    title = AlbumArt::CleanupField(title, false);
    artist = AlbumArt::CleanupField(artist, false);
    album = AlbumArt::CleanupField(album, false);
  }

  // A stream that fills in only one field is announcing itself, not playing a song.
  if (int(!title.isEmpty()) + int(!artist.isEmpty()) + int(!album.isEmpty()) == 1) return true;

  if (AnyHolds(title, artist, album, ServiceAddresses::RadioNetworkDomain)) return true;
  if (AnyHolds(title, artist, album, QStringLiteral("soundpass"))) return true;
  if (NamesWebAddress(artist) || NamesWebAddress(title)) return true;
  // Breaks repeat the station's own texts.
  if (Holds(track.other, title) || Holds(track.other, artist) || Holds(track.streamURL, title) ||
      Holds(track.streamURL, artist))
    return true;
  if (AnyHolds(title, artist, album, QStringLiteral("Network ID"))) return true;
  if (AnyHolds(title, artist, album, QStringLiteral("Hot Pick"))) return true;
  if (IsBreakArtist(artist)) return true;
  if (Text::Equals(title, u"EMPTY") && Text::Equals(artist, u"BREAK")) return true;
  return Holds(title, QStringLiteral("voicetracker")) && Holds(artist, QStringLiteral("voicetracker"));
}

}  // namespace GlobalModule
