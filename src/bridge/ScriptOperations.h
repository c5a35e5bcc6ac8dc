#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QCoro/QCoroTask>

#include "platform/ScriptRunner.h"

// The player operations. Each is one function object named after its script file with the prefix
// "_x_", called with the argument list its callers build (see bridge/ScriptArguments.h):
//
//   QByteArray status = _x_DoGetStatus({QString()});
//   _x_ShowCurrentSong();
//   QByteArray devices = co_await _x_GetAirPlayProperties.Async();   // on a cooperative thread
//   ScriptReply stored = _x_DoSetRating.Call(args);                  // tells "no answer" apart
//
// Every run resolves the script file in the bundle's Resources folder afresh. A run never throws:
// a missing bundle or script file, or no answer from the player, gives the empty reply.

class ScriptOperation {
 public:
  constexpr explicit ScriptOperation(const char* name) : name_(name) {}
  QString Name() const { return QString::fromLatin1(name_); }
  // The operation's script file: Resources/<name>.scpt; empty when the bundle has no Resources.
  QString ScriptFile() const;
  // Runs the operation and tells whether the player answered at all.
  ScriptReply Call(const QVariantList& arguments = {}) const;
  QCoro::Task<ScriptReply> CallAsync(QVariantList arguments = {}) const;

 private:
  const char* name_;
};

// An operation that answers with a reply text.
class TextScriptOperation : public ScriptOperation {
 public:
  using ScriptOperation::ScriptOperation;
  QByteArray operator()(const QVariantList& arguments = {}) const { return Call(arguments).text; }
  QCoro::Task<QByteArray> Async(QVariantList arguments = {}) const;
};

// An operation that answers nothing (the run still waits until the player has done it).
class SilentScriptOperation : public ScriptOperation {
 public:
  using ScriptOperation::ScriptOperation;
  void operator()(const QVariantList& arguments = {}) const { Call(arguments); }
  QCoro::Task<> Async(QVariantList arguments = {}) const;
};

// The volume fade's one script serves two operations: without a reply (fade down) and with one
// (fade back).
class VolumeFadeScriptOperation : public SilentScriptOperation {
 public:
  using SilentScriptOperation::SilentScriptOperation;
  QByteArray WithReply(const QVariantList& arguments = {}) const { return Call(arguments).text; }
};

// Status and playback.
inline constexpr TextScriptOperation _x_VarnoliteGetPlaylistInfo{"VarnoliteGetPlaylistInfo"};
inline constexpr TextScriptOperation _x_VarnoliteSetPlaylistInfo{"VarnoliteSetPlaylistInfo"};
inline constexpr TextScriptOperation _x_DoGetStatus{"DoGetStatus"};
inline constexpr TextScriptOperation _x_iTunesAction{"iTunesAction"};
inline constexpr SilentScriptOperation _x_SetPlaybackPosition{"SetPlaybackPosition"};
inline constexpr SilentScriptOperation _x_ShowCurrentSong{"ShowCurrentSong"};
inline constexpr SilentScriptOperation _x_ForwardKeyboardiTunes{"ForwardKeyboardiTunes"};
inline constexpr TextScriptOperation _x_iTunesCountAlbum{"iTunesCountAlbum"};
inline constexpr TextScriptOperation _x_iTunesCountPlaylist{"iTunesCountPlaylist"};
inline constexpr VolumeFadeScriptOperation _x_DoVolumeFade{"DoVolumeFade"};
inline constexpr TextScriptOperation _x_IsBrowserOpen{"IsBrowserOpen"};
inline constexpr TextScriptOperation _x_GetRunningiTunesVersion{"GetRunningiTunesVersion"};

// Player settings and system.
inline constexpr TextScriptOperation _x_DoGetVolume{"DoGetVolume"};
inline constexpr TextScriptOperation _x_DoSetVolume{"DoSetVolume"};
inline constexpr TextScriptOperation _x_DoSetRating{"DoSetRating"};
inline constexpr TextScriptOperation _x_DoGetEQ{"DoGetEQ"};
inline constexpr SilentScriptOperation _x_DoSetEQ{"DoSetEQ"};
inline constexpr TextScriptOperation _x_DoGetLongField{"DoGetLongField"};
inline constexpr TextScriptOperation _x_DoSetLongField{"DoSetLongField"};
inline constexpr TextScriptOperation _x_DoExportArtwork{"DoExportArtwork"};
inline constexpr SilentScriptOperation _x_DoHideAppByBundleID{"DoHideAppByBundleID"};
inline constexpr TextScriptOperation _x_RevealTTSprefpane{"RevealTTSprefpane"};
inline constexpr TextScriptOperation _x_GetAirPlayProperties{"GetAirPlayProperties"};
inline constexpr TextScriptOperation _x_SetAirPlayProperties{"SetAirPlayProperties"};

// The administrator check is the system's, not the player's: it asks polkit (pkexec) in this
// process and answers "true" only when the check itself succeeded; everything else, a missing
// pkexec included, is the empty reply.
class AuthorizationScriptOperation : public TextScriptOperation {
 public:
  using TextScriptOperation::TextScriptOperation;
  QByteArray operator()(const QVariantList& arguments = {}) const { return Call(arguments).text; }
  ScriptReply Call(const QVariantList& arguments = {}) const;
};
inline constexpr AuthorizationScriptOperation _x_CheckAuthorization{"CheckAuthorization"};

// Library and browser.
inline constexpr TextScriptOperation _x_BrowserGetList{"BrowserGetList"};
inline constexpr TextScriptOperation _x_BrowserGetListPlaylist{"BrowserGetListPlaylist"};
inline constexpr TextScriptOperation _x_BrowserGetPlaylists{"BrowserGetPlaylists"};
inline constexpr TextScriptOperation _x_BrowserDoSearch{"BrowserDoSearch"};
inline constexpr TextScriptOperation _x_BrowserGetTrackTags{"BrowserGetTrackTags"};
inline constexpr TextScriptOperation _x_BrowserGetTrackAlbumAndArtist{"BrowserGetTrackAlbumAndArtist"};
inline constexpr TextScriptOperation _x_BrowserFirstSongFromAlbum{"BrowserFirstSongFromAlbum"};
inline constexpr TextScriptOperation _x_BrowserAddTrack{"BrowserAddTrack"};
inline constexpr SilentScriptOperation _x_BrowserCreatePlaylist{"BrowserCreatePlaylist"};
inline constexpr SilentScriptOperation _x_BrowserPlayTrack{"BrowserPlayTrack"};
inline constexpr SilentScriptOperation _x_BrowserPlayStream{"BrowserPlayStream"};
inline constexpr SilentScriptOperation _x_BrowserRevealFile{"BrowserRevealFile"};
inline constexpr SilentScriptOperation _x_BrowserRevealPlaylist{"BrowserRevealPlaylist"};
inline constexpr SilentScriptOperation _x_BrowserRevealSong{"BrowserRevealSong"};
inline constexpr SilentScriptOperation _x_BrowserToggleTrack{"BrowserToggleTrack"};
inline constexpr SilentScriptOperation _x_BrowserExportArtForSong{"BrowserExportArtForSong"};

// Lyrics playlist builder.
inline constexpr TextScriptOperation _x_LyrScptGetTrackIDList{"LyrScptGetTrackIDList"};
inline constexpr TextScriptOperation _x_LyrScptGetHasLyrics{"LyrScptGetHasLyrics"};
inline constexpr TextScriptOperation _x_LyrScptCreatePlaylist{"LyrScptCreatePlaylist"};

namespace ScriptOperations {
// The names of all script files' operations (44; the volume fade's one file serves two operations).
const QStringList& AllScriptNames();
}  // namespace ScriptOperations
