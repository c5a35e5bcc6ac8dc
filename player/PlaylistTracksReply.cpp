/*
 * Writes a playlist's tracks as tagged columns into the caller's buffer, stopping when a piece is
 * full and resuming there on the next call. The constructor fixes the rows; Next then walks them
 * once per column, and its position lives in the members between calls. The library is held by
 * reference and must outlive the reply.
 */
#include "player/PlaylistTracksReply.h"

#include <QString>
#include <array>

#include "player/LibraryQueries.h"
#include "player/ReplyColumns.h"

namespace player {

namespace {

constexpr char kSeparator[] = "</>";

void AppendTag(QByteArray& out, QStringView tag, bool closing) {
  out += closing ? "</" : "<";
  AppendUtf8(out, tag);
  out += '>';
}

// One item as ReplyColumn::Add writes it.
void AppendDefused(QByteArray& out, QStringView item) {
  if (item.contains(u'<')) {
    AppendUtf8(out, DefuseMarkup(item));
  } else {
    AppendUtf8(out, item);
  }
}

const char* YesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

// The columns in the order they go out: each one's tag and how it writes a row's item.
const std::array<PlaylistTracksReply::Column, 6> PlaylistTracksReply::kColumns = {{
    {u"trackid", [](QByteArray& out, const Track& t, const Row&) { AppendUtf8(out, Library::TrackIdText(t.id)); }},
    {u"id", [](QByteArray& out, const Track&, const Row& row) { out += QByteArray::number(row.entryId); }},
    {u"new", [](QByteArray& out, const Track& t, const Row&) { out += YesNo(t.unplayed); }},
    {u"enabled", [](QByteArray& out, const Track& t, const Row&) { out += YesNo(t.enabled); }},
    {u"sng", [](QByteArray& out, const Track& t, const Row&) { AppendDefused(out, t.name); }},
    {u"sub", [](QByteArray& out, const Track& t, const Row&) { AppendDefused(out, SongNote(t)); }},
}};

PlaylistTracksReply::PlaylistTracksReply(const Library& library, const Playlist& playlist, qsizetype limit)
    : library_(library) {
  for (const PlaylistEntry& e : playlist.entries) {
    // The limit counts rows taken, so entries whose track is missing do not use it up.
    if (qsizetype(rows_.size()) >= limit) break;
    const qsizetype index = library.TrackIndex(e.trackId);
    if (index < 0) continue;
    rows_.push_back({e.trackId, e.entryId, size_t(index)});
  }
}

const Track* PlaylistTracksReply::TrackOf(const Row& row) const {
  const BlockStore<Track>& tracks = library_.Tracks();
  // The remembered position is only a shortcut: the id must still match, otherwise the track is
  // looked up by id and may be null.
  if (row.index < tracks.size() && tracks[row.index].id == row.trackId) return &tracks[row.index];
  return library_.FindTrack(row.trackId);
}

void PlaylistTracksReply::AppendItem(QByteArray& out, const Row& row) const {
  const Track* t = TrackOf(row);
  if (t) kColumns[column_].append(out, *t, row);
}

bool PlaylistTracksReply::Next(QByteArray& out, qsizetype pieceBytes) {
  // Measured from what `out` already holds, so a caller may pass a buffer that is not empty. The
  // size is tested before each item, so a piece can run over by one item and a tag.
  const qsizetype until = out.size() + pieceBytes;
  while (column_ < kColumns.size() && out.size() < until) {
    if (!opened_) AppendTag(out, kColumns[column_].tag, false);
    opened_ = true;
    for (; next_ < rows_.size() && out.size() < until; ++next_) {
      // Written before the item, not after it, so a column resumed in a new piece still gets its
      // separator and none trails at the end.
      if (next_ > 0) out += kSeparator;
      AppendItem(out, rows_[next_]);
    }
    // The piece filled up inside a column; `opened_` stays set so that the next call does not
    // write the opening tag again.
    if (next_ < rows_.size()) break;
    AppendTag(out, kColumns[column_].tag, true);
    ++column_;
    next_ = 0;
    opened_ = false;
  }
  return column_ < kColumns.size();
}

}  // namespace player
