#pragma once
#include <QByteArray>
#include <QString>

// One song as it was playing: the element of the tunemarks and of the recent-tracks list, and what
// the links menu works from. Its text form is a binary KeyList; records are copied by writing that
// text with AsString and reading it into a new record with FromString.
class TrackInfo {
 public:
  QString Title;
  QString Artist;
  QString Album;
  QString AmazonURL;   // the song's page at the web shop
  QString StreamURL;   // the radio stream it was heard on; empty for a library song
  QString TrackID;     // the player's track identifier
  QString PlaylistID;  // the playlist it was played from
  QString TrackIndex;  // its index in that playlist
  qint64 RefID = 0;    // given and read back by the list that holds the record
  QString Favorite;    // "true" for an entry of the recent-tracks list, empty for a tunemark
  QString iTunesURL;   // the song in the music store

  void FromStream(bool fromStream) { bFromStream = fromStream; }
  // Heard on a radio stream: the flag, or a stream address.
  bool FromStream() const { return bFromStream || !StreamURL.isEmpty(); }

  QByteArray AsString() const;
  // Sets every field from a text form; nothing of the record's earlier contents survives.
  void FromString(const QByteArray& text);

 private:
  bool bFromStream = false;
};
