// Bringing the browser to a track: the playing one by the highlight marks that lead to it, or a
// track record by its playlist's place in the playlist tree. The walk is hidden and shown at the
// end with one slide of the list.
#include <QPointer>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "browser/BrowserHistorySnapshot.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserLocate.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/TextHelpers.h"
#include "core/TrackInfo.h"
#include "mainwindow/browserpane/BrowserPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/winMain.h"
#include "platform/Dialogs.h"

namespace {

// The list and the bar ignore redraws while a walk runs, and take them again however it ends.
class WalkSuspension {
 public:
  WalkSuspension(LargeList* list, PathNavigator* nav) : list_(list), nav_(nav) {
    list_->IgnoreRedrawRequest = true;
    nav_->IgnoreRedrawRequest = true;
  }
  ~WalkSuspension() { Release(); }
  WalkSuspension(const WalkSuspension&) = delete;
  WalkSuspension& operator=(const WalkSuspension&) = delete;
  void Release() {
    if (list_) list_->IgnoreRedrawRequest = false;
    if (nav_) nav_->IgnoreRedrawRequest = false;
  }

 private:
  QPointer<LargeList> list_;
  QPointer<PathNavigator> nav_;
};

bool IsSongRow(const LargeList& list, int row) {
  return Text::Equals(list.rows.Kind.At(size_t(row)).toString(), QStringLiteral("sng"));
}

// Opens the selected row; false when the walk must stop because the level it reached is not new.
bool OpenSelected(BrowserLocate::WalkGuard& guard) {
  Browser::FireListAction();
  if (guard.Reached(Browser::HistoryGetKey(-1))) return true;
  // A row that leads back to a level already seen, or a path too deep: say so and start over.
  Dialogs::Beep();
  Browser::LoadBaseList();
  return false;
}

}  // namespace

void BrowserPane::LocateCurrentSong(bool) {
  // The walk reads each level's rows as soon as it opens it: no level may fill later.
  const BrowserListFill::SynchronousScope synchronous;
  LargeList* list = w.list();
  bool walk = true;
  if (GlobalModule::BrowserOpen) {
    Browser::UpdateHighlights(true, 0);
    const int row = BrowserLocate::LastHighlighted(list->rows);
    if (row >= 0) {
      list->SetListIndex(row, true, false);
      walk = !IsSongRow(*list, row);
    }
  } else {
    w.frame().ToggleBrowser(true);
  }
  int index = -1;
  bool leftAlone = false;
  {
    std::optional<WalkSuspension> suspension;
    if (walk) {
      list->AnimationSetStartFrame();
      // Nothing on the home list leading to the track: the user's level comes back as it was.
      std::optional<BrowserHistorySnapshot> before;
      if (Browser::DidOpen()) before = BrowserHistorySnapshot::Take();
      suspension.emplace(list, w.nav());
      if (GlobalModule::BrowserOpen) {
        Browser::LoadBaseList();
      } else {
        Browser::Open();
      }
      BrowserLocate::WalkGuard guard;
      guard.Reached(Browser::HistoryGetKey(-1));
      bool led = false;
      for (;;) {
        Browser::UpdateHighlights(true, 0);
        const int row = BrowserLocate::LastHighlighted(list->rows);
        if (row < 0) break;
        led = true;
        list->SetListIndex(row, true, false);
        if (IsSongRow(*list, row) || !OpenSelected(guard)) break;
      }
      leftAlone = !led && before;
      if (leftAlone) before->Restore();
    }
    index = list->ListIndex();
    if (!leftAlone) {
      list->SetListIndex(-1, true, false);
      list->ScrollToRow(index, true);
    }
  }
  if (leftAlone) {
    list->AnimationCleanup();
    w.nav()->Redraw();
    return;
  }
  if (walk) {
    list->AnimationDoAnimation(true);
    w.nav()->Redraw();
  }
  list->SetListIndex(index, true, false);
}

bool BrowserPane::LocateSongInBrowser_SelectTrack(const TrackInfo& track) {
  LargeList* list = w.list();
  const int row = BrowserLocate::TrackRow(list->rows, track.TrackID, track.TrackIndex);
  if (row < 0) return false;
  list->SetListIndex(row, true, false);
  return true;
}

void BrowserPane::LocateSongInBrowser(const TrackInfo* track, bool beep) {
  if (!track) {
    Dialogs::MsgBox(QStringLiteral("null container?"));
    return;
  }
  const BrowserListFill::SynchronousScope synchronous;  // the walk reads each level's rows at once
  LargeList* list = w.list();
  if (!GlobalModule::BrowserOpen) w.frame().ToggleBrowser(true);
  bool found = false;
  {
    list->AnimationSetStartFrame();
    // A track that cannot be found leaves the user on the level they were on.
    std::optional<BrowserHistorySnapshot> before;
    if (Browser::DidOpen()) before = BrowserHistorySnapshot::Take();
    WalkSuspension suspension(list, w.nav());
    if (Browser::DidOpen()) {
      Browser::LoadBaseList();
    } else {
      Browser::Open();
    }
    if (!track->PlaylistID.isEmpty()) WalkToPlaylist(*track);
    found = LocateSongInBrowser_SelectTrack(*track);
    if (found) {
      list->ScrollToRow(list->ListIndex(), true);
    } else if (before) {
      before->Restore();
    }
  }
  if (!found) {
    if (beep) Dialogs::Beep();
    list->AnimationCleanup();
    w.nav()->Redraw();
    return;
  }
  list->AnimationDoAnimation(true);
  w.nav()->Redraw();
  list->SetListIndex(list->ListIndex(), true, false);
}

// Opens, level after level, the folder or playlist row on the track's playlist path (and, in a
// podcast, the album row of its episode).
void BrowserPane::WalkToPlaylist(const TrackInfo& track) {
  LargeList* list = w.list();
  QStringList path = PlaylistManager::PlaylistHeirarchy(track.PlaylistID);
  if (const QString standIn = Browser::LibraryStandIn(track.PlaylistID); !standIn.isEmpty()) path << standIn;
  bool podcast = false;
  BrowserLocate::WalkGuard guard;
  guard.Reached(Browser::HistoryGetKey(-1));
  for (;;) {
    int fitting = -1;
    for (int row = list->ListUbound(); row >= 0 && fitting < 0; --row) {
      const QString kind = list->rows.Kind.At(size_t(row)).toString();
      if (kind == QLatin1String("pls") && path.contains(list->rows.Tag[size_t(row)], Qt::CaseInsensitive)) {
        podcast = PlaylistManager::PlaylistKindIsPodcast(PlaylistManager::LookupPlaylistByID(track.PlaylistID));
        fitting = row;
      } else if (kind == QLatin1String("alm") && podcast && Text::Equals(list->rows.Title.View(size_t(row)), track.Album)) {
        fitting = row;
      }
    }
    if (fitting < 0) return;
    list->SetListIndex(fitting, true, false);
    if (!OpenSelected(guard)) return;
  }
}
