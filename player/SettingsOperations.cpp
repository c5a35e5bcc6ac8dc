// Volume, rating, equaliser, long fields, artwork export, system operations and AirPlay speakers.
#include "bridge/ScriptArguments.h"
#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "player/ArtworkExport.h"
#include "player/Player.h"

namespace player {

namespace {

using PXMLmodule::PXML;

QString Joined(const QStringList& items) { return items.join(QStringLiteral("</>")); }
QString Bool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

OperationResult GetVolume(Player& player, const QVariantList&) { return QByteArray::number(player.Engine().Volume()); }

// The volume text; the empty text is 0 (the caller's number pattern writes no digit for zero).
OperationResult SetVolume(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const std::optional<int> volume = text->trimmed().isEmpty() ? std::optional<int>(0) : Args::Number(*text);
  if (!volume || *volume < 0 || *volume > 100) return QByteArrayLiteral("false");
  player.Engine().SetVolume(*volume);
  return QByteArrayLiteral("true");
}

// "rating:track-id": the rating ends at the first ":". A rating of 0 on an album with a rating
// gives the track the album's rating back, derived again.
OperationResult SetRating(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const auto [ratingText, trackId] = Args::SplitFirst(*text, QLatin1Char(':'));
  const std::optional<int> rating = Args::Number(ratingText);
  Track* track = player.GetLibrary().FindTrack(trackId);
  if (!rating || *rating < 0 || *rating > 100 || !track) return QByteArrayLiteral("false");
  track->rating = *rating;
  track->ratingComputed = false;
  if (*rating == 0 && track->albumRating > 0) {
    track->rating = track->albumRating;
    track->ratingComputed = true;
  }
  player.GetLibrary().RefreshSmartPlaylists();
  return QByteArrayLiteral("true");
}

OperationResult GetEQ(Player& player, const QVariantList&) {
  const Equalizer& eq = player.GetEqualizer();
  QStringList ids, names;
  for (const Equalizer::Preset& p : eq.Presets()) {
    ids << p.id;
    names << p.name;
  }
  return (PXML(eq.CurrentId(), QStringLiteral("current")) + PXML(Bool(eq.Enabled()), QStringLiteral("enabled")) +
          PXML(Joined(ids), QStringLiteral("id")) + PXML(Joined(names), QStringLiteral("name")))
      .toUtf8();
}

OperationResult SetEQ(Player& player, const QVariantList& args) {
  if (args.size() < 2) return std::nullopt;
  const QVariant& on = args[0];
  const bool enabled = on.typeId() == QMetaType::Bool ? on.toBool() : Text::Equals(on.toString(), u"true");
  player.GetEqualizer().Set(enabled, args[1].toString());
  return QByteArray();
}

RareValue<QString>* LongField(Track& track, const QString& kind) {
  if (Text::Equals(kind, u"lyr")) return &track.lyrics;
  if (Text::Equals(kind, u"des")) return &track.description;
  if (Text::Equals(kind, u"cmt")) return &track.comment;
  return nullptr;
}

// "track-id field [field ...]": one tagged field per field name asked for, each value escaped so
// that text like "</lyr>" inside lyrics reads back whole.
OperationResult GetLongField(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const auto [trackId, fields] = Args::SplitFirst(*text, QLatin1Char(' '));
  Track* track = player.GetLibrary().FindTrack(trackId);
  if (!track) return QByteArray();
  QString out;
  for (const QString& field : fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (const RareValue<QString>* value = LongField(*track, field)) out += PXML(PXMLmodule::Escape(*value), field);
  }
  return out.toUtf8();
}

// Three texts: track id, field kind, the new text. The empty reply is success.
OperationResult SetLongField(Player& player, const QVariantList& args) {
  const std::optional<QString> trackId = Args::Text(args, 0);
  const std::optional<QString> kind = Args::Text(args, 1);
  const std::optional<QString> value = Args::Text(args, 2);
  if (!trackId || !kind || !value) return std::nullopt;
  Track* track = player.GetLibrary().FindTrack(*trackId);
  RareValue<QString>* field = track ? LongField(*track, *kind) : nullptr;
  if (!field) return QByteArrayLiteral("error");
  *field = *value;
  player.GetLibrary().RefreshSmartPlaylists();
  return QByteArray();
}

// Writes the current track's artwork to the path given in shell form; only into the application's
// cache folder. Answers "true" when a picture was written, the empty text when the track has none.
OperationResult ExportArtwork(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  const QString path = ScriptArguments::ShellUnescape(*text);
  const Track* track = player.Engine().CurrentTrack();
  if (!track || !track->hasArtwork) return QByteArray();
  return ExportTrackArtwork(*track, path) ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

OperationResult GetAirPlay(Player& player, const QVariantList&) {
  const AirPlaySpeakers& speakers = player.Speakers();
  QStringList id, active, available, kind, isProtected, selected, audio, volume, name;
  for (const AirPlaySpeakers::Device& d : speakers.Devices()) {
    id << d.id;
    active << Bool(d.active);
    available << Bool(d.available);
    kind << d.kind;
    isProtected << Bool(d.isProtected);
    selected << Bool(d.selected);
    audio << Bool(d.supportsAudio);
    volume << QString::number(d.soundVolume);
    name << d.name;
  }
  return (PXML(QString::number(speakers.MasterVolume()), QStringLiteral("masterVolume")) +
          PXML(Joined(id), QStringLiteral("idList")) + PXML(Joined(active), QStringLiteral("activeList")) +
          PXML(Joined(available), QStringLiteral("availableList")) +
          PXML(Joined(isProtected), QStringLiteral("protectedList")) +
          PXML(Joined(selected), QStringLiteral("selectedList")) +
          PXML(Joined(audio), QStringLiteral("supportsAudioList")) +
          PXML(Joined(volume), QStringLiteral("soundVolumeList")) + PXML(Joined(kind), QStringLiteral("kindList")) +
          PXML(Joined(name), QStringLiteral("nameList")))
      .toUtf8();
}

OperationResult SetAirPlay(Player& player, const QVariantList& args) {
  const std::optional<QString> text = Args::Text(args, 0);
  if (!text) return std::nullopt;
  return player.Speakers().Apply(*text) ? QByteArrayLiteral("true") : QByteArrayLiteral("err");
}

OperationResult Nothing(Player&, const QVariantList&) { return QByteArray(); }

}  // namespace

void AddSettingsOperations(OperationTable& table) {
  table.Add(QStringLiteral("DoGetVolume"), &GetVolume);
  table.Add(QStringLiteral("DoSetVolume"), &SetVolume);
  table.Add(QStringLiteral("DoSetRating"), &SetRating);
  table.Add(QStringLiteral("DoGetEQ"), &GetEQ);
  table.Add(QStringLiteral("DoSetEQ"), &SetEQ);
  table.Add(QStringLiteral("DoGetLongField"), &GetLongField);
  table.Add(QStringLiteral("DoSetLongField"), &SetLongField);
  table.Add(QStringLiteral("DoExportArtwork"), &ExportArtwork);
  table.Add(QStringLiteral("GetAirPlayProperties"), &GetAirPlay);
  table.Add(QStringLiteral("SetAirPlayProperties"), &SetAirPlay);
  // Without a window there is nothing to hide; there is no speech settings pane to open (the empty
  // reply lets the application look for one itself); and the administrator check belongs to the
  // application, so here it is always refused.
  table.Add(QStringLiteral("DoHideAppByBundleID"), &Nothing);
  table.Add(QStringLiteral("RevealTTSprefpane"), &Nothing);
  table.Add(QStringLiteral("CheckAuthorization"), &Nothing);
}

}  // namespace player
