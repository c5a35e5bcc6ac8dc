#include "player/PlaylistTracksReply.h"

#include <QString>
#include <array>

#include "player/LibraryQueries.h"
#include "player/ReplyColumns.h"

namespace player {

namespace {

constexpr std::array<QStringView, 6> kColumns = {u"trackid", u"id", u"new", u"enabled", u"sng", u"sub"};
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

}  // namespace

PlaylistTracksReply::PlaylistTracksReply(const Library& library, const Playlist& playlist, qsizetype limit)
    : library_(library) {
  for (const PlaylistEntry& e : playlist.entries) {
    if (qsizetype(rows_.size()) >= limit) break;
    const qsizetype index = library.TrackIndex(e.trackId);
    if (index < 0) continue;
    rows_.push_back({e.trackId, e.entryId, size_t(index)});
  }
}

const Track* PlaylistTracksReply::TrackOf(const Row& row) const {
  const BlockStore<Track>& tracks = library_.Tracks();
  if (row.index < tracks.size() && tracks[row.index].id == row.trackId) return &tracks[row.index];
  return library_.FindTrack(row.trackId);
}

void PlaylistTracksReply::AppendItem(QByteArray& out, const Row& row) const {
  const Track* t = TrackOf(row);
  if (!t) return;
  switch (column_) {
    case 0:
      AppendUtf8(out, Library::TrackIdText(t->id));
      break;
    case 1:
      out += QByteArray::number(row.entryId);
      break;
    case 2:
      out += t->unplayed ? "true" : "false";
      break;
    case 3:
      out += t->enabled ? "true" : "false";
      break;
    case 4:
      AppendDefused(out, t->name);
      break;
    default:
      AppendDefused(out, SongNote(*t));
      break;
  }
}

bool PlaylistTracksReply::Next(QByteArray& out, qsizetype pieceBytes) {
  const qsizetype until = out.size() + pieceBytes;
  while (column_ < kColumns.size() && out.size() < until) {
    if (!opened_) AppendTag(out, kColumns[column_], false);
    opened_ = true;
    for (; next_ < rows_.size() && out.size() < until; ++next_) {
      if (next_ > 0) out += kSeparator;
      AppendItem(out, rows_[next_]);
    }
    if (next_ < rows_.size()) break;
    AppendTag(out, kColumns[column_], true);
    ++column_;
    next_ = 0;
    opened_ = false;
  }
  return column_ < kColumns.size();
}

}  // namespace player
