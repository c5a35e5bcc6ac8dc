#pragma once
#include <QString>
#include <QVariantList>

// The argument lists of the player operations, built exactly as their callers send them. Most
// operations take one text that packs several values; the player splits a packed text at its first
// separators only, so free text in the last place (a track id, a field's text) stays data.
namespace ScriptArguments {

// DoGetStatus: one empty text.
QVariantList Status();
// iTunesAction: the action code in decimal ("0" to "8").
QVariantList Action(int code);
// SetPlaybackPosition: whole seconds from the start of the player's track.
QVariantList PlaybackPosition(qint64 seconds);
// VarnoliteGetPlaylistInfo: the playlist id.
QVariantList PlaylistInfo(const QString& playlistId);
// VarnoliteSetPlaylistInfo: command, one blank, playlist id.
QVariantList SetShuffle(bool on, const QString& playlistId);  // "shuffle_on" / "shuffle_off"
QVariantList SetRepeat(int mode, const QString& playlistId);   // 0 "loop_off", 1 "loop_all", 2 "loop_one"
// ForwardKeyboardiTunes: the key in lower case, then "command", "option", "control", "shift" for
// each modifier held, joined by single blanks ("command" is always there).
QVariantList ForwardKey(const QString& key, bool option, bool control, bool shift);
// DoVolumeFade: "-1" fades down; fading back sends the saved volume text as DoGetVolume gave it.
QVariantList FadeDown();
QVariantList FadeBack(const QString& savedVolume);
// DoSetVolume: 100 minus the slider value with the number pattern "#" (no digit at all for 0).
QVariantList VolumeFromSlider(int sliderValue);
// DoSetRating: the rating (0..100) in decimal, ":", the track id.
QVariantList Rating(int rating, const QString& trackId);
// DoSetEQ: the new on state and the preset id ("0" when only switching on or off).
QVariantList Equalizer(bool on, const QString& presetId);
// DoGetLongField: track id ("0" when empty), one blank, the field name(s).
QVariantList GetLongField(const QString& trackId, const QString& field);
// DoSetLongField: track id, field kind ("lyr", "des", "cmt"), the new text (empty clears it).
QVariantList SetLongField(const QString& trackId, const QString& kind, const QString& text);
// DoExportArtwork: the target file's shell path.
QVariantList ExportArtwork(const QString& filePath);
// DoHideAppByBundleID: the bundle identifier of the application to hide.
QVariantList HideApplication(const QString& bundleId);
// SetAirPlayProperties: target, ":", property, ":", value; target is a device id or "master".
QVariantList AirPlayVolume(const QString& target, int volume);
QVariantList AirPlaySelected(const QString& deviceId, bool selected);

// A path in the form a shell command takes: every character that a shell would read specially is
// preceded by a backslash. ShellUnescape turns it back into the plain path.
QString ShellPath(const QString& path);
QString ShellUnescape(const QString& shellPath);

}  // namespace ScriptArguments
