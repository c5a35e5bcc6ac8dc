#include "browser/Browser.h"

#include "browser/BrowserKinds.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistManager.h"
#include "controls/PathNavigator.h"
#include "core/BrowserPreferences.h"
#include "core/ShellState.h"
#include "radio/RadioManager.h"

namespace Browser {

namespace {

const QString kDefaultTarget = QStringLiteral("[default]");

}  // namespace

void Open() {
  if (bDidOpen) return;
  bDidOpen = true;
  iHistoryPosition = -1;
  AddHistory(QStringLiteral("Home"), QString(), QString());
  if (nav) nav->SearchField = 1;
  // The home list is drawn from the cached playlist reply; the player is asked again 300 ticks on.
  // With nothing cached (a first start, a cleared cache) it is asked now, in the background: the
  // home list says "Loading..." until the answer comes and is then built again (waiting for the
  // reading after those 300 ticks would leave it so for seconds).
  if (PlaylistManager::HasCachedList()) PlaylistManager::iLastPlaylistUpdate = PlaylistManager::TicksNow();
  LoadBaseList();
}

bool DidOpen() { return bDidOpen; }

bool IsVisible() {
  const BrowserPane* pane = Pane();
  return pane && pane->PanelVisible();
}

QString GetSourceID() {
  const QString chosen =
      ShellState::KioskMode ? BrowserPreferences::KioskSourcePlaylistID : BrowserPreferences::SourcePlaylistID;
  if (!chosen.isEmpty()) return chosen;
  int index = PlaylistManager::LookupPlaylistByKind(PlaylistManager::kLibrary);
  if (index < 0) index = 0;  // the first playlist; "" when there is none
  return PlaylistManager::PlaylistID(index);
}

QString LibraryStandIn(const QString& playlistID) {
  const auto isLibrary = [](int index) {
    return index >= 0 && PlaylistManager::PlaylistKind(index) == PlaylistManager::kLibrary;
  };
  const QString source = GetSourceID();
  if (playlistID.compare(source, Qt::CaseInsensitive) == 0) return QString();
  if (!isLibrary(PlaylistManager::LookupPlaylistByID(playlistID)) ||
      !isLibrary(PlaylistManager::LookupPlaylistByID(source))) {
    return QString();
  }
  return source;
}

QString GetTargetID() {
  const QString chosen =
      ShellState::KioskMode ? BrowserPreferences::KioskTargetPlaylistID : BrowserPreferences::TargetPlaylistID;
  if (chosen != kDefaultTarget) return chosen;
  return PlaylistManager::PlaylistID(PlaylistManager::LookupPlaylistByKind(PlaylistManager::kDJ));
}

QString FilledPlaylistID() {
  const QString target = GetTargetID();
  return target.isEmpty() ? CurrentPlaylistID() : target;
}

bool CanChangePlaylist() { return !ShellState::KioskMode || BrowserPreferences::KioskCanChangePlaylist; }

bool IsKindDirectory(const QString& kind) {
  return !BrowserKinds::Is(kind, BrowserKinds::kSong) && !BrowserKinds::Is(kind, BrowserKinds::kStream);
}

void ResetForTest() {
  sHistoryTitle.clear();
  sHistory.clear();
  sHistoryKind.clear();
  sHistoryTarget.clear();
  bHistoryReload.clear();
  iHistoryPosition = 0;
  sHistoryPullTitle.clear();
  sHistoryPullKind.clear();
  sHistoryPullTarget.clear();
  bDidOpen = false;
  RadioManager::RadioRandomPlay = 0;
}

}  // namespace Browser
