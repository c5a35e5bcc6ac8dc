// Library browsing and the lyrics playlist builder.
#include "player/LibraryOperations.h"

namespace player {

void AddLibraryOperations(OperationTable& table) {
  AddBrowserQueryOperations(table);
  AddBrowserCommandOperations(table);
  AddLyricsPlaylistOperations(table);
}

}  // namespace player
