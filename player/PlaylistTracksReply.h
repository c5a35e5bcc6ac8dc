#pragma once
#include <QByteArray>
#include <QStringView>
#include <array>
#include <deque>

#include "player/PlayerLibrary.h"

namespace player {

// A playlist's track list, as BrowserGetListPlaylist answers it, made a piece at a time: the
// columns of kColumns one after another, each item defused as ReplyColumn does, the bytes exactly
// those of the list made at once.
//
// The list of a library of a million songs is some 90 MB and takes seconds to make; made this way
// it goes out as it is made, and the player answers other requests between its pieces. The rows
// are taken when the reply starts, so every column has an item for each of them whatever changes
// meanwhile: a track gone since gives empty items in the columns still to come.
class PlaylistTracksReply {
 public:
  // At most `limit` rows: the playlist's entries whose track is in the library.
  PlaylistTracksReply(const Library& library, const Playlist& playlist, qsizetype limit);

  // Appends the next piece, of about `pieceBytes`, to `out`; false once the reply is complete.
  bool Next(QByteArray& out, qsizetype pieceBytes = 256 * 1024);

 private:
  struct Row {
    int trackId = 0;
    int entryId = 0;
    size_t index = 0;  // where the track stood in the library's list when the reply started
  };
  // One column of the reply: its tag, and how it writes the item of a row whose track is there.
  struct Column {
    QStringView tag;
    void (*append)(QByteArray& out, const Track& track, const Row& row);
  };
  static const std::array<Column, 6> kColumns;

  const Track* TrackOf(const Row& row) const;
  void AppendItem(QByteArray& out, const Row& row) const;

  const Library& library_;
  // In blocks of their own: a million rows held in one block would be the one allocation here that
  // grows with the library.
  std::deque<Row> rows_;
  size_t column_ = 0;  // the column being made, whether its tag is written, and its next row
  bool opened_ = false;
  size_t next_ = 0;
};

}  // namespace player
