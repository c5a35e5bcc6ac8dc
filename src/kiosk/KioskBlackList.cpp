#include "kiosk/KioskBlackList.h"

#include "browser/PlaylistManager.h"

namespace KioskBlackList {

bool IsPlaylistBanned(const QString& id) { return BannedOverride ? BannedOverride(id) : false; }

int LevelAdjust(const QString& id) {
  int banned = 0;
  for (const QString& step : PlaylistManager::PlaylistHeirarchy(id)) banned += IsPlaylistBanned(step) ? 1 : 0;
  return banned;
}

}  // namespace KioskBlackList
