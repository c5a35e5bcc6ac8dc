// Status, playback, repeat and shuffle, counts, volume fades and the version.
#include <cmath>

#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "player/Player.h"
#include "player/PlayerInfo.h"
#include "player/StatusReport.h"

namespace player {

namespace {

using PXMLmodule::PXML;

// Puts two tagged fields side by side, result with the word true or false and then message.
// RunClientCommand takes its exit code from the result field, so that tag and those words must
// stay.
QByteArray ActionReply(bool ok, const QString& message) {
  return (PXML(ok ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("result")) +
          PXML(message, QStringLiteral("message")))
      .toUtf8();
}

// Rounds down, so 12.9 gives "12" and a second shows only once it is complete.
QString WholeSeconds(double s) { return QString::number(qint64(std::floor(s))); }

// iTunesAction: 0 play/pause, 1 play, 3 next, 4 previous, 5/6 move within the track, 7/8 volume.
OperationResult Action(Player& player, const QVariantList& args) {
  // No value here becomes BadArguments in Player::Handle, while an empty QByteArray still counts
  // as an answer. The other operations in this file that read an argument keep the same
  // distinction.
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  PlaybackEngine& engine = player.Engine();
  const std::optional<int> code = Args::Number(*text);
  // When Number gives no value, -1 leads to the default case, so the cases that dereference code
  // are reached only when it holds one.
  switch (code.value_or(-1)) {
    case 0:
      return ActionReply(engine.PlayPause(), QString());
    case 1:
      return ActionReply(engine.Play(), QString());
    case 3:
      return ActionReply(engine.NextTrack(), QString());
    case 4:
      return ActionReply(engine.PreviousTrack(), QString());
    case 5:
    case 6: {
      // SkipWithin answers a position and not whether it moved, so a missing track has to be
      // refused beforehand.
      if (!engine.CurrentTrack()) return ActionReply(false, QStringLiteral("no track"));
      const double delta = *code == 5 ? PlaybackEngine::kSkipSeconds : -PlaybackEngine::kSkipSeconds;
      return ActionReply(true, WholeSeconds(engine.SkipWithin(delta)));
    }
    case 7:
    case 8: {
      const int step = *code == 7 ? PlaybackEngine::kVolumeStep : -PlaybackEngine::kVolumeStep;
      // The step starts from the level at this moment of a fade. The sum goes in as it is, so code
      // 7 at 95 passes 105, and the reply is read back from the engine instead of repeating the
      // sum.
      engine.SetVolume(engine.Volume() + step);
      return ActionReply(true, QString::number(engine.Volume()));
    }
    default:
      return ActionReply(false, QStringLiteral("unknown action"));
  }
}

OperationResult SetPosition(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  bool ok = false;
  const double seconds = text->trimmed().toDouble(&ok);
  if (ok && std::isfinite(seconds)) player.Engine().Seek(seconds);
  return QByteArray();
}

// Uses the same mode numbers that SetPlaylistInfo passes to SetRepeat; a number other than 1 or 2
// reads as off.
QString LoopWord(int mode) {
  return mode == 1 ? QStringLiteral("all") : mode == 2 ? QStringLiteral("one") : QStringLiteral("off");
}

OperationResult GetPlaylistInfo(Player& player, const QVariantList& args) {
  const std::optional<QString> id = Args::Text(args, 0);
  if (!id) return std::nullopt;
  // An unknown playlist gets an empty answer, not BadArguments, because the argument itself could
  // be read.
  const Playlist* p = player.GetLibrary().FindPlaylist(*id);
  if (!p) return QByteArray();
  return (PXML(LoopWord(p->repeat), QStringLiteral("loop")) +
          PXML(p->shuffle ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("shuffle")))
      .toUtf8();
}

// "command playlist-id": the command ends at the first blank.
OperationResult SetPlaylistInfo(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  // For example, "loop_one 7F" splits into "loop_one" and "7F" and becomes SetRepeat("7F", 2).
  const auto [command, playlistId] = Args::SplitFirst(*text, QLatin1Char(' '));
  PlaybackEngine& engine = player.Engine();
  // Stays false for an unknown command, which therefore answers the same as a change the engine
  // refused.
  bool ok = false;
  if (Text::Equals(command, u"shuffle_on"))
    ok = engine.SetShuffle(playlistId, true);
  else if (Text::Equals(command, u"shuffle_off"))
    ok = engine.SetShuffle(playlistId, false);
  else if (Text::Equals(command, u"loop_off"))
    ok = engine.SetRepeat(playlistId, 0);
  else if (Text::Equals(command, u"loop_all"))
    ok = engine.SetRepeat(playlistId, 1);
  else if (Text::Equals(command, u"loop_one"))
    ok = engine.SetRepeat(playlistId, 2);
  return ok ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

OperationResult CountAlbum(Player& player, const QVariantList&) {
  const Track* t = player.Engine().CurrentTrack();
  // A stream answers as if nothing were current, with zeros instead of its track fields.
  if (!t || t->IsStream()) return CountText(0, 0).toUtf8();
  return CountText(t->trackNumber, t->trackCount).toUtf8();
}

OperationResult CountPlaylist(Player& player, const QVariantList&) {
  // With no current entry both numbers are 0, and CountText still makes the reply.
  const auto [place, size] = player.Engine().PlaceInPlaylist();
  return CountText(place, size).toUtf8();
}

// "-1" fades down; a volume fades back to it.
OperationResult VolumeFade(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const std::optional<int> target = Args::Number(*text);
  // Text that gives no number leaves the volume alone and gets an empty answer.
  if (!target) return QByteArray();
  // Every negative number fades down, not just -1, while 0 is an ordinary target and fades to
  // silence.
  if (*target < 0) {
    player.Engine().FadeDown();
  } else {
    player.Engine().FadeTo(*target);
  }
  // Read just after the fade was asked for, so this is the level at that moment and not the target
  // the fade is heading for.
  return QByteArray::number(player.Engine().Volume());
}

// An empty answer still makes the operation a known one; without an entry in the table, Handle
// would reply UnknownOperation.
OperationResult Nothing(Player&, const QVariantList&) { return QByteArray(); }

}  // namespace

// The functions above are local to this file, so this table is the only way to reach them.
// Player::Handle looks them up by these exact names, and RunClientCommand sends some of the same
// names.
void AddPlaybackOperations(OperationTable& table) {
  table.Add(QStringLiteral("DoGetStatus"),
            [](Player& player, const QVariantList&) -> OperationResult { return player.StatusText(); });
  table.Add(QStringLiteral("iTunesAction"), &Action);
  table.Add(QStringLiteral("SetPlaybackPosition"), &SetPosition);
  table.Add(QStringLiteral("VarnoliteGetPlaylistInfo"), &GetPlaylistInfo);
  table.Add(QStringLiteral("VarnoliteSetPlaylistInfo"), &SetPlaylistInfo);
  // The player has no window of its own: showing the song and taking keys change nothing.
  table.Add(QStringLiteral("ShowCurrentSong"), &Nothing);
  table.Add(QStringLiteral("ForwardKeyboardiTunes"), &Nothing);
  table.Add(QStringLiteral("iTunesCountAlbum"), &CountAlbum);
  table.Add(QStringLiteral("iTunesCountPlaylist"), &CountPlaylist);
  table.Add(QStringLiteral("DoVolumeFade"), &VolumeFade);
  table.Add(QStringLiteral("IsBrowserOpen"),
            [](Player&, const QVariantList&) -> OperationResult { return QByteArrayLiteral("false"); });
  table.Add(QStringLiteral("GetRunningiTunesVersion"),
            [](Player&, const QVariantList&) -> OperationResult { return PlayerInfo::Version().toUtf8(); });
}

}  // namespace player
