/*
 * Packs the values of each player operation into the argument list that its script takes. Most
 * builders join their values into one text and wrap it with One; a few pass separate values
 * instead, which keep their own types. The builders keep no state and check little, so ids go out
 * as given. File paths pass through ShellPath first, and ShellUnescape reverses that.
 */
#include "bridge/ScriptArguments.h"

namespace ScriptArguments {

namespace {
QVariantList One(const QString& text) { return QVariantList{QVariant(text)}; }
}  // namespace

QVariantList Status() { return One(QString(QLatin1String(""))); }
QVariantList Action(int code) { return One(QString::number(code)); }
QVariantList PlaybackPosition(qint64 seconds) { return One(QString::number(seconds)); }
QVariantList PlaylistInfo(const QString& playlistId) { return One(playlistId); }

QVariantList SetShuffle(bool on, const QString& playlistId) {
  return One((on ? QStringLiteral("shuffle_on") : QStringLiteral("shuffle_off")) + QLatin1Char(' ') + playlistId);
}

// The mode is the index into the table; one outside 0 to 2, such as -1 or 3, sends "loop_off".
// Mode 1 with playlist 42 gives "loop_all 42".
QVariantList SetRepeat(int mode, const QString& playlistId) {
  static const char* const commands[] = {"loop_off", "loop_all", "loop_one"};
  const char* command = mode >= 0 && mode <= 2 ? commands[mode] : commands[0];
  return One(QString::fromLatin1(command) + QLatin1Char(' ') + playlistId);
}

// The modifiers keep this fixed order: "A" with shift and option held gives "a command option
// shift".
QVariantList ForwardKey(const QString& key, bool option, bool control, bool shift) {
  QStringList words{key.toLower(), QStringLiteral("command")};
  if (option) words << QStringLiteral("option");
  if (control) words << QStringLiteral("control");
  if (shift) words << QStringLiteral("shift");
  return One(words.join(QLatin1Char(' ')));
}

QVariantList FadeDown() { return One(QStringLiteral("-1")); }
QVariantList FadeBack(const QString& savedVolume) { return One(savedVolume); }

// The slider runs opposite to the volume: 30 gives "70", and 100 gives the empty text. Nothing is
// clamped here, so the caller keeps the value within 0 to 100.
QVariantList VolumeFromSlider(int sliderValue) {
  const int volume = 100 - sliderValue;
  // The pattern "#" writes no digit for zero; the player reads an empty volume as 0.
  return One(volume == 0 ? QString(QLatin1String("")) : QString::number(volume));
}

QVariantList Rating(int rating, const QString& trackId) {
  return One(QString::number(rating) + QLatin1Char(':') + trackId);
}

// Two separate values, not a packed text: the on state travels as a boolean.
QVariantList Equalizer(bool on, const QString& presetId) { return QVariantList{QVariant(on), QVariant(presetId)}; }

QVariantList GetLongField(const QString& trackId, const QString& field) {
  // The "0" keeps the first place filled; without it the text would begin with the blank and the
  // id would be missing before the field name.
  return One((trackId.isEmpty() ? QStringLiteral("0") : trackId) + QLatin1Char(' ') + field);
}

QVariantList SetLongField(const QString& trackId, const QString& kind, const QString& text) {
  // A null text is sent as an empty one, so clearing a field still passes a text.
  return QVariantList{QVariant(trackId), QVariant(kind), QVariant(text.isNull() ? QString(QLatin1String("")) : text)};
}

QVariantList ExportArtwork(const QString& filePath) { return One(ShellPath(filePath)); }
QVariantList HideApplication(const QString& bundleId) { return One(bundleId); }

QVariantList AirPlayVolume(const QString& target, int volume) {
  return One(target + QStringLiteral(":volume:") + QString::number(volume));
}

// The state is spelled out as a word because it is part of the packed text, for example
// "master:selected:True".
QVariantList AirPlaySelected(const QString& deviceId, bool selected) {
  return One(deviceId + QStringLiteral(":selected:") + (selected ? QStringLiteral("True") : QStringLiteral("False")));
}

QVariantList BrowserPlaylists(bool playerRunning) { return QVariantList{QVariant(playerRunning ? 5 : 35)}; }
// No separator stands between the two, so "art" with playlist 57 gives "art57"; the code's fixed
// length marks where the id starts.
QVariantList BrowserCategory(const QString& code, const QString& sourcePlaylistId) {
  return One(code + sourcePlaylistId);
}
QVariantList BrowserPlaylist(const QString& playlistId) { return One(playlistId); }
QVariantList BrowserPlaylistPage(const QString& playlistId, int rows) {
  return QVariantList{QVariant(playlistId), QVariant(rows)};
}

// The title or words searched for come last, so a colon typed by the user follows the separating
// one.
QVariantList BrowserSearch(const QString& kind, const QString& scopePlaylistId, const QString& text) {
  return One(kind + scopePlaylistId + QLatin1Char(':') + text);
}

// The colon goes out only with a playlist id: album "Blue" gives "almsngBlue" anywhere and
// "almsng42:Blue" within playlist 42.
QVariantList BrowserFirstSongFromAlbum(const QString& playlistId, const QString& album) {
  return One(QStringLiteral("almsng") + (playlistId.isEmpty() ? QString() : playlistId + QLatin1Char(':')) + album);
}

QVariantList BrowserTrack(const QString& trackId) { return One(trackId); }

QVariantList BrowserExportArt(const QString& trackId, const QString& filePath) {
  return One(trackId + QLatin1Char('\n') + ShellPath(filePath));
}

// The leading colon leaves the track's place empty, which sets this text apart from the one
// BrowserPlayTrack builds.
QVariantList BrowserPlayPlaylist(const QString& playlistId) { return One(QLatin1Char(':') + playlistId); }

QVariantList BrowserPlayTrack(const QString& trackId, const QString& playlistId, const QString& entryId) {
  return One(trackId + QLatin1Char(':') + playlistId + QLatin1Char(':') + entryId);
}

QVariantList BrowserPlayStream(const QString& address) { return One(address); }

// The start word comes in addition to the list: starting at 7 with tracks 7 and 9 gives "7 7 9".
QVariantList BrowserCreatePlaylist(const QString& startWord, const QStringList& trackIds) {
  return One((QStringList{startWord} + trackIds).join(QLatin1Char(' ')));
}

QVariantList BrowserPlayFound(const QStringList& trackIds) {
  // Without this check an empty result would send "anyTrack" with no ids after it.
  if (trackIds.isEmpty()) return One(QString(QLatin1String("")));
  return BrowserCreatePlaylist(QStringLiteral("anyTrack"), trackIds);
}

QVariantList BrowserAddTrack(const QString& trackId, const QString& targetPlaylistId) {
  return One(trackId + QLatin1Char(':') + targetPlaylistId);
}

QVariantList BrowserRevealSong(const QString& playlistId, const QString& trackId) {
  return One(playlistId + QLatin1Char(' ') + trackId);
}

// Shares the packing of BrowserPlayTrack, so a change to that format changes this operation too.
QVariantList BrowserToggleTrack(const QString& trackId, const QString& playlistId, const QString& entryId) {
  return BrowserPlayTrack(trackId, playlistId, entryId);
}

QVariantList LyricsTrackIds(const QString& sourcePlaylistId) { return One(sourcePlaylistId); }
QVariantList LyricsAsk(const QStringList& trackIds) { return One(trackIds.join(QLatin1Char(' '))); }
QVariantList LyricsCreatePlaylist(const QStringList& trackIds) {
  return One(QStringLiteral("TRUE ") + trackIds.join(QLatin1Char(' ')));
}

QString ShellPath(const QString& path) {
  QString out;
  out.reserve(path.size() + 8);
  for (const QChar c : path) {
    const bool plain = c.unicode() > 127 || c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('.') ||
                       c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                       c == QLatin1Char(',') || c == QLatin1Char('@') || c == QLatin1Char('%');
    if (!plain) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

QString ShellUnescape(const QString& shellPath) {
  QString out;
  out.reserve(shellPath.size());
  for (qsizetype i = 0; i < shellPath.size(); ++i) {
    // Skips the backslash and takes the next character as it is, so an escaped backslash comes
    // back as one. A lone backslash at the very end has nothing to escape and is kept.
    if (shellPath[i] == QLatin1Char('\\') && i + 1 < shellPath.size()) ++i;
    out += shellPath[i];
  }
  return out;
}

}  // namespace ScriptArguments
