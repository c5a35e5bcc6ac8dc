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
QVariantList SetRepeat(int mode, const QString& playlistId);  // 0 "loop_off", 1 "loop_all", 2 "loop_one"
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

// Library and browser. Playlist, track and entry ids are handed back as the replies gave them.
// BrowserGetPlaylists: one integer, 5 when the player was running at the moment of the call, else 35.
QVariantList BrowserPlaylists(bool playerRunning);
// BrowserGetList: the category code ("art", "alm", "gnr", "cmp", "yer") directly followed by the
// source playlist id.
QVariantList BrowserCategory(const QString& code, const QString& sourcePlaylistId);
// BrowserGetListPlaylist, BrowserRevealPlaylist: the playlist id.
QVariantList BrowserPlaylist(const QString& playlistId);
// BrowserGetListPlaylist for the first `rows` rows only: the playlist id, then the row count.
QVariantList BrowserPlaylistPage(const QString& playlistId, int rows);
// BrowserDoSearch: the six-letter search kind, the scope playlist id, ":", the search text.
QVariantList BrowserSearch(const QString& kind, const QString& scopePlaylistId, const QString& text);
// BrowserFirstSongFromAlbum: "almsng", then the playlist id and ":" when the album is looked for in
// a playlist (an empty id: anywhere), then the album title.
QVariantList BrowserFirstSongFromAlbum(const QString& playlistId, const QString& album);
// BrowserGetTrackAlbumAndArtist, BrowserGetTrackTags, BrowserRevealFile: the track id.
QVariantList BrowserTrack(const QString& trackId);
// BrowserExportArtForSong: the track id, a line break, the target file's shell path.
QVariantList BrowserExportArt(const QString& trackId, const QString& filePath);
// BrowserPlayTrack: ":" + playlist id plays the playlist from its start; track id, ":", playlist id,
// ":", entry id plays that entry.
QVariantList BrowserPlayPlaylist(const QString& playlistId);
QVariantList BrowserPlayTrack(const QString& trackId, const QString& playlistId, const QString& entryId);
// BrowserPlayStream: the stream's address.
QVariantList BrowserPlayStream(const QString& address);
// BrowserCreatePlaylist: the start word (a track id or "anyTrack"), then every track id, joined by
// single blanks; empty ids stay as empty items. BrowserPlayFound: "anyTrack" and the ids, or the
// empty text when there are none.
QVariantList BrowserCreatePlaylist(const QString& startWord, const QStringList& trackIds);
QVariantList BrowserPlayFound(const QStringList& trackIds);
// BrowserAddTrack: track id, ":", target playlist id (empty: the playlist that plays).
QVariantList BrowserAddTrack(const QString& trackId, const QString& targetPlaylistId);
// BrowserRevealSong: playlist id, one blank, track id.
QVariantList BrowserRevealSong(const QString& playlistId, const QString& trackId);
// BrowserToggleTrack: track id, ":", playlist id, ":", entry id.
QVariantList BrowserToggleTrack(const QString& trackId, const QString& playlistId, const QString& entryId);

// Lyrics playlist builder.
// LyrScptGetTrackIDList: the source playlist id as the setting holds it (may be empty).
QVariantList LyricsTrackIds(const QString& sourcePlaylistId);
// LyrScptGetHasLyrics: one batch of track ids joined by single blanks.
QVariantList LyricsAsk(const QStringList& trackIds);
// LyrScptCreatePlaylist: "TRUE ", then the kept track ids joined by single blanks.
QVariantList LyricsCreatePlaylist(const QStringList& trackIds);

// A path in the form a shell command takes: every character that a shell would read specially is
// preceded by a backslash. ShellUnescape turns it back into the plain path.
QString ShellPath(const QString& path);
QString ShellUnescape(const QString& shellPath);

}  // namespace ScriptArguments
