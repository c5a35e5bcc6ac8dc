// The list's view mode, the selection remembered per path, the reload marks of history levels and
// the navigation bar's delayed redraw.
#include <QTimer>

#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserPathSetting.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/Preferences.h"
#include "core/TextHelpers.h"

namespace Browser {

namespace {

// The stored preference value that means grid; ApplyViewMode shows any other value as a plain
// list.
const QString kGrid = QStringLiteral("hybrid");

bool ValidPosition() { return iHistoryPosition >= 0 && iHistoryPosition < sHistoryTarget.size(); }

}  // namespace

// The start frame is set before the mode changes and the animation runs after it, so the fade
// leads from the old layout to the new. The preference is stored even without a list, for
// ApplyViewMode to use once there is one.
void SetGridView(bool grid) {
  if (list) {
    list->AnimationSetStartFrame();
    list->SetGridView(grid);
    list->AnimIsFade = true;
    list->AnimationDoAnimation(true);
  }
  Preferences::BrowserDefaultView = grid ? kGrid : QStringLiteral("list");
}

void ApplyViewMode() {
  if (list) list->SetGridView(Preferences::BrowserDefaultView == kGrid);
}

void LoadListViewSetting() {
  const QByteArray key = HistoryGetKey(-1);
  if (!list) return;
  ApplyViewMode();
  BrowserPathSetting::SetSelectionFromInfo(list, BrowserPathSetting::GetSelection(key));
}

void ClearBrowserGridView() {
  BrowserPathSetting::AddSettings(HistoryGetKey(-1), QByteArrayLiteral(" "), QByteArray());
}

void StoreListSelection() {
  BrowserPathSetting::AddSettings(HistoryGetKey(-1), QByteArray(), BrowserPathSetting::GetSelectionInfo(list));
}

void DelayedNavRedraw() {
  // One timer for the run: every path change in a burst ends in one redraw of the bar.
  static QTimer* timer = [] {
    auto* t = new QTimer();
    t->setSingleShot(true);
    t->setInterval(25);
    QObject::connect(t, &QTimer::timeout, [] {
      // Checked when the timer fires, not when it was started, since the bar may be gone by then.
      if (nav) nav->Redraw();
    });
    return t;
  }();
  // Starting a running timer restarts its 25 ms, so the redraw comes 25 ms after the last call of
  // a burst.
  timer->start();
}

// Marks only the first level that shows the playlist. With the match at level 1 and the position
// at 2, the mark stays until HistoryCheckForReload runs with the position at 1; a match at the
// position itself is acted on at once.
void HistorySetPlaylistForReload(const QString& playlistID) {
  for (int level = 0; level < sHistoryTarget.size(); ++level) {
    if (!Text::Equals(sHistoryTarget[level], playlistID)) continue;
    if (size_t(level) < bHistoryReload.size()) bHistoryReload[size_t(level)] = true;
    BrowserCache::ClearCacheAge(QStringLiteral("pls") + playlistID);
    HistoryCheckForReload();
    return;
  }
}

void HistoryCheckForReload() {
  if (iHistoryPosition < 0 || size_t(iHistoryPosition) >= bHistoryReload.size()) return;
  if (!bHistoryReload[size_t(iHistoryPosition)]) return;
  // Cleared before the reload is armed, so one mark arms one reload.
  bHistoryReload[size_t(iHistoryPosition)] = false;
  if (BrowserPane* pane = Pane()) pane->ArmDelayedReload();
}

// False means nothing was done because artwork waits; true means finished, even when the browser
// has not opened and there was nothing to reload.
bool DelayedReloadAction(bool artworkWaiting) {
  if (artworkWaiting) return false;
  if (DidOpen()) {
    if (ValidPosition()) BrowserCache::ClearCacheAge(QStringLiteral("pls") + sHistoryTarget[iHistoryPosition]);
    ReloadList();
  }
  return true;
}

}  // namespace Browser
