#pragma once
#include <QString>

// Telling a break in an internet radio stream (an advert, a station identification, a jingle) from
// a song, so the display does not look up artwork for it, the announcer does not read it out and
// the recent-tracks list does not keep it.
namespace GlobalModule {

// The pending track's fields as the now-playing engine holds them.
struct PendingTrackFields {
  int iTrackKind = 0;  // 1: a URL track, that is an internet stream
  QString title;
  QString artist;
  QString album;
  QString other;      // the note text from the player's status
  QString streamURL;  // the web page belonging to the current stream song; empty when none
};

// Whether the track is a break rather than a song. Only streams can be breaks. With `cleanTags`
// the title, artist and album are first cleaned as the display shows them. The radio network's
// domain comes from ServiceAddresses.
bool CurrentTrackIsAd(const PendingTrackFields& track, bool cleanTags);

}  // namespace GlobalModule
