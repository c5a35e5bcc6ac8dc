// Library browsing and the lyrics playlist builder. Until they are built the operations answer
// empty, which every caller reads as "no answer"; each one replaces its line below.
#include "player/Player.h"

namespace player {

void AddLibraryOperations(OperationTable& table) {
  static const char* const kOperations[] = {
      "BrowserGetList",         "BrowserGetListPlaylist",        "BrowserGetPlaylists",
      "BrowserDoSearch",        "BrowserGetTrackTags",           "BrowserGetTrackAlbumAndArtist",
      "BrowserFirstSongFromAlbum", "BrowserAddTrack",            "BrowserCreatePlaylist",
      "BrowserPlayTrack",       "BrowserPlayStream",             "BrowserRevealFile",
      "BrowserRevealPlaylist",  "BrowserRevealSong",             "BrowserToggleTrack",
      "BrowserExportArtForSong", "LyrScptGetTrackIDList",        "LyrScptGetHasLyrics",
      "LyrScptCreatePlaylist",
  };
  for (const char* name : kOperations) {
    table.Add(QString::fromLatin1(name), [](Player&, const QVariantList&) -> OperationResult { return QByteArray(); });
  }
}

}  // namespace player
