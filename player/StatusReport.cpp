#include "player/StatusReport.h"

#include <QCryptographicHash>

#include "core/PXMLmodule.h"

namespace player {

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

// One field, its value escaped: a name holding "<trackid>…" can never stand in for a real field.
QString PXML(const QString& value, const QString& tag) { return PXMLmodule::PXML(PXMLmodule::Escape(value), tag); }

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

QByteArray BuildStatusText(Library& library, PlaybackEngine& engine) {
  const PlaybackEngine::Snapshot now = engine.Now();
  const Track* track = now.track;
  const Playlist* playlist = now.playlist;

  QString out;
  out.reserve(1024);
  // Identifiers, state and numbers.
  out += PXML(track ? Library::TrackIdText(track->id) : QString(), QStringLiteral("trackid"));
  // The second identifier is the entry within the playlist, as the playlist's song list gives it, so
  // the application can tell which of two entries of the same track plays.
  out += PXML(now.entryId ? QString::number(now.entryId) : QString(), QStringLiteral("id"));
  out += PXML(playlist ? playlist->id : QString(), QStringLiteral("pid"));
  out += PXML(StateWord(now.state), QStringLiteral("state"));
  out += PXML(QString::number(now.volume), QStringLiteral("vol"));
  if (track) {
    const double finish = track->IsStream() ? 0 : track->PlayedFinish();
    out += PXML(Seconds(now.position) + QLatin1Char(',') + Seconds(track->start) + QLatin1Char(',') + Seconds(finish),
                QStringLiteral("posi"));
  } else {
    out += PXML(QString(), QStringLiteral("posi"));
  }
  out += PXML(playlist ? PlaylistSignature(*playlist) : QString(), QStringLiteral("pls"));
  out += PXML(track ? QString::number(track->rating) : QString(), QStringLiteral("rate"));
  out += PXML(Bool(track && track->video != VideoKind::None), QStringLiteral("video"));
  out += PXML(Bool(track && track->kind == TrackKind::AudioCD), QStringLiteral("cd"));
  out += PXML(track ? TrackClassName(*track) : QString(), QStringLiteral("class"));
  out += PXML(track && track->year ? QString::number(track->year) : QString(), QStringLiteral("yer"));
  out += PXML(track && track->trackNumber ? CountText(track->trackNumber, track->trackCount) : QString(),
              QStringLiteral("num_alb"));
  out += PXML(now.place ? CountText(now.place, now.size) : QString(), QStringLiteral("num_list"));

  // Library text.
  QString names;
  for (const Playlist& p : library.Playlists()) names += p.name;
  out += PXML(names, QStringLiteral("pnm"));
  if (track) {
    const bool stream = track->IsStream();
    out += PXML(stream && !now.streamTitle.isEmpty() ? now.streamTitle : track->name, QStringLiteral("nam"));
    out += PXML(stream ? QString() : track->artist, QStringLiteral("art"));
    out += PXML(stream ? track->name : track->album, QStringLiteral("alm"));
    out += PXML(track->albumArtist, QStringLiteral("al_ar"));
    out += PXML(track->composer, QStringLiteral("cmp"));
    out += PXML(track->comment, QStringLiteral("cmt"));
    out += PXML(now.streamTitle, QStringLiteral("title"));
    out += PXML(track->location, QStringLiteral("url"));
    out += PXML(stream ? track->location : QString(), QStringLiteral("address"));
    out += PXML(stream ? track->category : QString(), QStringLiteral("note"));
  }
  return out.toUtf8();
}

}  // namespace player
