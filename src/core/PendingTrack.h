#pragma once
#include <QFileInfo>
#include <QString>
#include <QVariant>
#include <utility>

// The track a status parsed, as one value: the status check fills it, the artwork lookup, the
// station's feed and the lyrics pane add to it, and the handover puts it on the display, where it
// stays what the display shows until the next track is parsed. Every field starts empty.
struct PendingTrack {
  QString artist;
  QString album;
  QString title;
  QString other;                  // note line, or a state text such as "(itunes paused)"
  QString rating;                 // read as a number
  bool ratingCalculated = false;  // the rating comes from a station's feed
  QString url;                    // stream address
  QString urlFinal;               // stream address for the website line and the station links
  QString urlPrevious;
  QString trackCount;          // "3 of 12", "Stream", "Single" or "--"
  QString time;                // song length in seconds, as text
  QString storeTrackDuration;  // song length known for the song on a stream
  QString amazonURL;
  QString iTunesURL;
  QString rpData;        // now-playing reply of the one station whose feed is read
  QVariant lyrics;       // null until fetched
  QVariant description;  // "[err]" marks a failed fetch
  QString file;          // path of the artwork file, set only when it exists and is not empty
  QFileInfo artTemp;     // the artwork file as GetArtFile found it; an empty path stands for none
  bool isVideo = false;

  // The texts emptied for a track about to be parsed or a face without a track. The artwork file
  // stays (the display compares it with the picture it shows), and so does the song's length.
  void ClearTexts() {
    PendingTrack cleared;
    cleared.time = std::move(time);
    cleared.file = std::move(file);
    cleared.artTemp = std::move(artTemp);
    *this = std::move(cleared);
  }
};
