#include "bridge/ScriptOperations.h"

#include "platform/Bundle.h"
#include "platform/SystemAuthorization.h"

QString ScriptOperation::ScriptFile() const { return Bundle::ResourcePath(Name() + QStringLiteral(".scpt")); }

ScriptReply ScriptOperation::Call(const QVariantList& arguments) const {
  return ScriptRunner::Execute(ScriptFile(), arguments);
}

QCoro::Task<ScriptReply> ScriptOperation::CallAsync(QVariantList arguments) const {
  co_return co_await ScriptRunner::ExecuteAsync(ScriptFile(), std::move(arguments));
}

QCoro::Task<QByteArray> TextScriptOperation::Async(QVariantList arguments) const {
  const ScriptReply reply = co_await CallAsync(std::move(arguments));
  co_return reply.text;
}

QCoro::Task<> SilentScriptOperation::Async(QVariantList arguments) const {
  co_await CallAsync(std::move(arguments));
}

ScriptReply AuthorizationScriptOperation::Call(const QVariantList& arguments) const {
  if (ScriptRunner::FakeActive()) return ScriptOperation::Call(arguments);
  // Only an explicit grant from a real check answers; a refusal or a failed check is the empty reply.
  if (SystemAuthorization::RequestAdministratorRight()) return ScriptReply{QByteArrayLiteral("true"), true};
  return ScriptReply{QByteArray(), true};
}

namespace ScriptOperations {

const QStringList& AllScriptNames() {
  static const QStringList names = {
      QStringLiteral("VarnoliteGetPlaylistInfo"), QStringLiteral("VarnoliteSetPlaylistInfo"),
      QStringLiteral("DoGetStatus"), QStringLiteral("iTunesAction"), QStringLiteral("SetPlaybackPosition"),
      QStringLiteral("ShowCurrentSong"), QStringLiteral("ForwardKeyboardiTunes"), QStringLiteral("iTunesCountAlbum"),
      QStringLiteral("iTunesCountPlaylist"), QStringLiteral("DoVolumeFade"), QStringLiteral("IsBrowserOpen"),
      QStringLiteral("GetRunningiTunesVersion"), QStringLiteral("DoGetVolume"), QStringLiteral("DoSetVolume"),
      QStringLiteral("DoSetRating"), QStringLiteral("DoGetEQ"), QStringLiteral("DoSetEQ"),
      QStringLiteral("DoGetLongField"), QStringLiteral("DoSetLongField"), QStringLiteral("DoExportArtwork"),
      QStringLiteral("DoHideAppByBundleID"), QStringLiteral("CheckAuthorization"),
      QStringLiteral("RevealTTSprefpane"), QStringLiteral("GetAirPlayProperties"),
      QStringLiteral("SetAirPlayProperties"), QStringLiteral("BrowserGetList"),
      QStringLiteral("BrowserGetListPlaylist"), QStringLiteral("BrowserGetPlaylists"),
      QStringLiteral("BrowserDoSearch"), QStringLiteral("BrowserGetTrackTags"),
      QStringLiteral("BrowserGetTrackAlbumAndArtist"), QStringLiteral("BrowserFirstSongFromAlbum"),
      QStringLiteral("BrowserAddTrack"), QStringLiteral("BrowserCreatePlaylist"),
      QStringLiteral("BrowserPlayTrack"), QStringLiteral("BrowserPlayStream"), QStringLiteral("BrowserRevealFile"),
      QStringLiteral("BrowserRevealPlaylist"), QStringLiteral("BrowserRevealSong"),
      QStringLiteral("BrowserToggleTrack"), QStringLiteral("BrowserExportArtForSong"),
      QStringLiteral("LyrScptGetTrackIDList"), QStringLiteral("LyrScptGetHasLyrics"),
      QStringLiteral("LyrScptCreatePlaylist"),
  };
  return names;
}

}  // namespace ScriptOperations
