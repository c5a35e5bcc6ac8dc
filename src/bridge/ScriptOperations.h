#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>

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
  // `bounds`: what the operation's reply can be, in bytes and in time; a reply past them is no
  // answer. Most operations answer a few fields.
  constexpr explicit ScriptOperation(const char* name, ReplyBounds bounds = ReplyBoundsFor::kFields)
      : name_(name), bounds_(bounds) {}
  QString Name() const { return QString::fromLatin1(name_); }
  // The operation's script file: Resources/<name>.scpt; empty when the bundle has no Resources.
  QString ScriptFile() const;
  // Runs the operation and tells whether the player answered at all.
  ScriptReply Call(const QVariantList& arguments = {}) const;
  QCoro::Task<ScriptReply> CallAsync(QVariantList arguments = {}) const;
  // The same for a reply read in pieces: a long list, as it came, never joined into one block.
  QCoro::Task<PiecedScriptReply> CallAsyncPieces(QVariantList arguments = {}) const;
  const ReplyBounds& Bounds() const { return bounds_; }

 private:
  const char* name_;
  ReplyBounds bounds_;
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

// An operation that answers with a list of the library's songs or of what they hold (artists,
// albums …), which runs to a library's size: it has a list's bounds. The playlists' list grows with
// the playlists only, a few fields each, and is asked in the window's queue ahead of the status
// poll (PlayerActionQueue): it keeps the bounds of a few fields.
class ListScriptOperation : public TextScriptOperation {
 public:
  constexpr explicit ListScriptOperation(const char* name) : TextScriptOperation(name, ReplyBoundsFor::kList) {}
};

// The volume fade's one script serves two operations: without a reply (fade down) and with one
// (fade back).
class VolumeFadeScriptOperation : public SilentScriptOperation {
 public:
  using SilentScriptOperation::SilentScriptOperation;
  QByteArray WithReply(const QVariantList& arguments = {}) const { return Call(arguments).text; }
};

// The administrator check is the system's, not the player's: it asks polkit (pkexec) in this
// process and answers "true" only when the check itself succeeded; everything else, a missing
// pkexec included, is the empty reply.
class AuthorizationScriptOperation : public TextScriptOperation {
 public:
  using TextScriptOperation::TextScriptOperation;
  QByteArray operator()(const QVariantList& arguments = {}) const { return Call(arguments).text; }
  ScriptReply Call(const QVariantList& arguments = {}) const;
};

// Every operation, once: X(class, name). The name is the script file's and the operation's.
#define SCRIPT_OPERATIONS(X)                            \
  X(TextScriptOperation, VarnoliteGetPlaylistInfo)      \
  X(TextScriptOperation, VarnoliteSetPlaylistInfo)      \
  X(TextScriptOperation, DoGetStatus)                   \
  X(TextScriptOperation, iTunesAction)                  \
  X(SilentScriptOperation, SetPlaybackPosition)         \
  X(SilentScriptOperation, ShowCurrentSong)             \
  X(SilentScriptOperation, ForwardKeyboardiTunes)       \
  X(TextScriptOperation, iTunesCountAlbum)              \
  X(TextScriptOperation, iTunesCountPlaylist)           \
  X(VolumeFadeScriptOperation, DoVolumeFade)            \
  X(TextScriptOperation, IsBrowserOpen)                 \
  X(TextScriptOperation, GetRunningiTunesVersion)       \
  X(TextScriptOperation, DoGetVolume)                   \
  X(TextScriptOperation, DoSetVolume)                   \
  X(TextScriptOperation, DoSetRating)                   \
  X(TextScriptOperation, DoGetEQ)                       \
  X(SilentScriptOperation, DoSetEQ)                     \
  X(TextScriptOperation, DoGetLongField)                \
  X(TextScriptOperation, DoSetLongField)                \
  X(TextScriptOperation, DoExportArtwork)               \
  X(SilentScriptOperation, DoHideAppByBundleID)         \
  X(TextScriptOperation, RevealTTSprefpane)             \
  X(TextScriptOperation, GetAirPlayProperties)          \
  X(TextScriptOperation, SetAirPlayProperties)          \
  X(AuthorizationScriptOperation, CheckAuthorization)   \
  X(ListScriptOperation, BrowserGetList)                \
  X(ListScriptOperation, BrowserGetListPlaylist)        \
  X(TextScriptOperation, BrowserGetPlaylists)           \
  X(ListScriptOperation, BrowserDoSearch)               \
  X(TextScriptOperation, BrowserGetTrackTags)           \
  X(TextScriptOperation, BrowserGetTrackAlbumAndArtist) \
  X(TextScriptOperation, BrowserFirstSongFromAlbum)     \
  X(TextScriptOperation, BrowserAddTrack)               \
  X(SilentScriptOperation, BrowserCreatePlaylist)       \
  X(SilentScriptOperation, BrowserPlayTrack)            \
  X(SilentScriptOperation, BrowserPlayStream)           \
  X(SilentScriptOperation, BrowserRevealFile)           \
  X(SilentScriptOperation, BrowserRevealPlaylist)       \
  X(SilentScriptOperation, BrowserRevealSong)           \
  X(SilentScriptOperation, BrowserToggleTrack)          \
  X(SilentScriptOperation, BrowserExportArtForSong)     \
  X(ListScriptOperation, LyrScptGetTrackIDList)         \
  X(ListScriptOperation, LyrScptGetHasLyrics)           \
  X(TextScriptOperation, LyrScptCreatePlaylist)

#define SCRIPT_OPERATION_DEFINE(Class, name) inline constexpr Class _x_##name{#name};
SCRIPT_OPERATIONS(SCRIPT_OPERATION_DEFINE)
#undef SCRIPT_OPERATION_DEFINE

namespace ScriptOperations {
// The names of all script files' operations (44; the volume fade's one file serves two operations).
const QStringList& AllScriptNames();
}  // namespace ScriptOperations
