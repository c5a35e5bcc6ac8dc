#include "player/StatusReport.h"

#include <QCryptographicHash>


namespace player {

using namespace Qt::Literals::StringLiterals;

namespace {

QString Seconds(double s) { return QString::number(s, 'f', 1); }

QString StateWord(PlaybackEngine::State state) {
  switch (state) {
    case PlaybackEngine::State::Playing: return QStringLiteral("play");
    case PlaybackEngine::State::Paused: return QStringLiteral("pause");
    case PlaybackEngine::State::Stopped: break;
  }
  return QStringLiteral("stop");
}

QString Bool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QString CountText(int n, int of) { return QStringLiteral("%1 of %2").arg(n).arg(of); }

QString TrackClassName(const Track& track) {
  switch (track.kind) {
    case TrackKind::Stream: return QStringLiteral("URL track");
    case TrackKind::Shared: return QStringLiteral("shared track");
    case TrackKind::AudioCD: return QStringLiteral("audio CD track");
    case TrackKind::File: break;
  }
  return QStringLiteral("file track");
}

QString PlaylistSignature(const Playlist& playlist) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(playlist.id.toLatin1());
  for (const PlaylistEntry& e : playlist.entries) {
    const qint64 pair[2] = {e.entryId, e.trackId};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(pair), sizeof(pair)));
  }
  return QString::fromLatin1(hash.result().toHex());
}

namespace {

// Writes the fields straight into one buffer, as PXMLmodule::PXML writes them: the status is built
// on every poll, and a field put together from pieces of its own costs several allocations.
class FieldWriter {
 public:
  FieldWriter() { out_.reserve(1024); }
  void Put(QLatin1StringView tag, QStringView value) {
    out_ += u'<';
    out_ += tag;
    out_ += u'>';
    out_ += value;
    out_ += u"</";
    out_ += tag;
    out_ += u'>';
  }
  void PutNumber(QLatin1StringView tag, qint64 n) { Put(tag, QString::number(n)); }
  QByteArray Utf8() const { return out_.toUtf8(); }

 private:
  QString out_;
};

}  // namespace

QByteArray BuildStatusText(Library& library, PlaybackEngine& engine, PlaylistSignatures& signatures) {
  const PlaybackEngine::Snapshot now = engine.Now();
  const Track* track = now.track;
  const Playlist* playlist = now.playlist;

  FieldWriter out;
  // Identifiers, state and numbers.
  out.Put("trackid"_L1, track ? Library::TrackIdText(track->id) : QString());
  // The second identifier is the entry within the playlist, as the playlist's song list gives it, so
  // the application can tell which of two entries of the same track plays.
  out.Put("id"_L1, now.entryId ? QString::number(now.entryId) : QString());
  out.Put("pid"_L1, playlist ? QStringView(playlist->id) : QStringView());
  out.Put("state"_L1, StateWord(now.state));
  out.PutNumber("vol"_L1, now.volume);
  if (track) {
    const double finish = track->IsStream() ? 0 : track->PlayedFinish();
    out.Put("posi"_L1, Seconds(now.position) + QLatin1Char(',') + Seconds(track->start) + QLatin1Char(',') +
                           Seconds(finish));
  } else {
    out.Put("posi"_L1, QStringView());
  }
  out.Put("pls"_L1, playlist ? signatures.Of(*playlist) : QString());
  out.Put("rate"_L1, track ? QString::number(track->rating) : QString());
  out.Put("video"_L1, Bool(track && track->video != VideoKind::None));
  out.Put("cd"_L1, Bool(track && track->kind == TrackKind::AudioCD));
  out.Put("class"_L1, track ? TrackClassName(*track) : QString());
  out.Put("yer"_L1, track && track->year ? QString::number(track->year) : QString());
  out.Put("num_alb"_L1, track && track->trackNumber ? CountText(track->trackNumber, track->trackCount) : QString());
  out.Put("num_list"_L1, now.place ? CountText(now.place, now.size) : QString());

  // Library text.
  QString names;
  for (const Playlist& p : library.Playlists()) names += p.name;
  out.Put("pnm"_L1, names);
  if (track) {
    const bool stream = track->IsStream();
    out.Put("nam"_L1, stream && !now.streamTitle.isEmpty() ? now.streamTitle : track->name);
    out.Put("art"_L1, stream ? QString() : track->artist);
    out.Put("alm"_L1, stream ? track->name : track->album);
    out.Put("al_ar"_L1, track->albumArtist);
    out.Put("cmp"_L1, track->composer);
    out.Put("cmt"_L1, track->comment);
    out.Put("title"_L1, now.streamTitle);
    out.Put("url"_L1, track->location);
    out.Put("address"_L1, stream ? track->location : QString());
    out.Put("note"_L1, stream ? track->category : QString());
  }
  return out.Utf8();
}

}  // namespace player
