/*
 * Turns the playback state and the library into tagged text for a polling reader. BuildStatusText
 * takes one snapshot of the engine, then FieldWriter appends field after field to a single byte
 * buffer, escaping the values that need it. Small helpers turn states, track kinds, times and
 * counts into the words the fields carry. PlaylistSignature hashes a playlist's entries, so a
 * change can be noticed by comparing short texts.
 */
#include "player/StatusReport.h"

#include <QCryptographicHash>

#include "core/PXMLmodule.h"
#include "player/ReplyColumns.h"

namespace player {

namespace {

// One decimal, with a point whatever the locale: 83.46 becomes "83.5".
QString Seconds(double s) { return QString::number(s, 'f', 1); }

QString StateWord(PlaybackEngine::State state) {
  // There is no default label, so a compiler can warn when a new state is added without a word of
  // its own.
  switch (state) {
    case PlaybackEngine::State::Playing:
      return QStringLiteral("play");
    case PlaybackEngine::State::Paused:
      return QStringLiteral("pause");
    case PlaybackEngine::State::Stopped:
      break;
  }
  return QStringLiteral("stop");
}

QString BoolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QString CountText(int n, int of) { return QStringLiteral("%1 of %2").arg(n).arg(of); }

QString TrackClassName(const Track& track) {
  switch (track.kind) {
    case TrackKind::Stream:
      return QStringLiteral("URL track");
    case TrackKind::Shared:
      return QStringLiteral("shared track");
    case TrackKind::AudioCD:
      return QStringLiteral("audio CD track");
    case TrackKind::File:
      break;
  }
  return QStringLiteral("file track");
}

// Covers the playlist's own id and its entries in order, so moving an entry changes the result and
// two empty playlists with different ids still differ. Renaming the playlist or editing a track
// does not change it.
QString PlaylistSignature(const Playlist& playlist) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(playlist.id.toLatin1());
  for (const PlaylistEntry& e : playlist.entries) {
    // Widening both ids to 64 bits gives 16 bytes per entry with no padding, whose stray content
    // could make equal entries hash differently.
    const qint64 pair[2] = {e.entryId, e.trackId};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(pair), sizeof(pair)));
  }
  return QString::fromLatin1(hash.result().toHex());
}

namespace {

// Writes the fields straight into one buffer: the status is built on every poll.
class FieldWriter {
 public:
  FieldWriter() { out_.reserve(1024); }
  // Values are escaped: a name holding "<trackid>…" can never stand in for a real field.
  void Put(QStringView tag, QStringView value) {
    // Most values hold nothing to escape; only those few are copied.
    if (!value.contains(u'&') && !value.contains(u'<')) return AppendField(out_, tag, value);
    AppendField(out_, tag, PXMLmodule::Escape(value.toString()));
  }
  void PutNumber(QStringView tag, qint64 n) { Put(tag, QString::number(n)); }
  QByteArray Utf8() const { return out_; }

 private:
  QByteArray out_;
};

}  // namespace

QByteArray BuildStatusText(Library& library, PlaybackEngine& engine, PlaylistSignatures& signatures) {
  // One snapshot serves all the playback fields, so they are not gathered by separate calls
  // between which the track could change.
  const PlaybackEngine::Snapshot now = engine.Now();
  const Track* track = now.track;
  const Playlist* playlist = now.playlist;

  FieldWriter out;
  // Identifiers, state and numbers.
  out.Put(u"trackid", track ? Library::TrackIdText(track->id) : QString());
  // The second identifier is the entry within the playlist, as the playlist's song list gives it, so
  // the application can tell which of two entries of the same track plays.
  out.Put(u"id", now.entryId ? QString::number(now.entryId) : QString());
  out.Put(u"pid", playlist ? QStringView(playlist->id) : QStringView());
  out.Put(u"state", StateWord(now.state));
  out.PutNumber(u"vol", now.volume);
  if (track) {
    const double finish = track->IsStream() ? 0 : track->PlayedFinish();
    // Position, start and finish in seconds, such as "83.5,0.0,215.0"; a stream reports 0.0 as its
    // finish.
    out.Put(u"posi",
            Seconds(now.position) + QLatin1Char(',') + Seconds(track->start) + QLatin1Char(',') + Seconds(finish));
  } else {
    out.Put(u"posi", QStringView());
  }
  out.Put(u"pls", playlist ? signatures.Of(*playlist) : QString());
  out.Put(u"rate", track ? QString::number(track->rating) : QString());
  out.Put(u"video", BoolText(track && track->video != VideoKind::None));
  out.Put(u"cd", BoolText(track && track->kind == TrackKind::AudioCD));
  out.Put(u"class", track ? TrackClassName(*track) : QString());
  out.Put(u"yer", track && track->year ? QString::number(track->year) : QString());
  out.Put(u"num_alb", track && track->trackNumber ? CountText(track->trackNumber, track->trackCount) : QString());
  out.Put(u"num_list", now.place ? CountText(now.place, now.size) : QString());

  // Library text.
  QString names;
  // The names are joined with no separator, so single names cannot be told apart in the result.
  for (const Playlist& p : library.Playlists()) names += p.name;
  out.Put(u"pnm", names);
  // Without a track these fields are not put at all, while those above are put with an empty
  // value.
  if (track) {
    const bool stream = track->IsStream();
    // For a stream the running title takes the name's place and the station moves to the album
    // field: nam "Glass Harbor - Neon Harbor", alm "Lantern FM". While there is no running title,
    // nam holds the station name.
    out.Put(u"nam", stream && !now.streamTitle.isEmpty() ? now.streamTitle : track->name);
    out.Put(u"art", stream ? QString() : track->artist.Text());
    out.Put(u"alm", stream ? track->name : track->album.Text());
    out.Put(u"al_ar", track->albumArtist.Text());
    out.Put(u"cmp", track->composer.Text());
    out.Put(u"cmt", track->comment.Value());
    out.Put(u"title", now.streamTitle);
    out.Put(u"url", track->location.Text());
    out.Put(u"address", stream ? track->location.Text() : QString());
    out.Put(u"note", stream ? track->category.Text() : QString());
  }
  return out.Utf8();
}

}  // namespace player
