// Bringing the browser to a track: the playing one by the highlight marks that lead to it, or a
// track record by its playlist's place in the playlist tree. The walk is hidden and shown at the
// end with one slide of the list.
#include <QPointer>
#include <optional>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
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
  {
    std::optional<WalkSuspension> suspension;
    if (walk) {
      list->AnimationSetStartFrame();
      suspension.emplace(list, w.nav());
      if (GlobalModule::BrowserOpen) {
        Browser::LoadBaseList();
      } else {
        Browser::Open();
      }
      BrowserLocate::WalkGuard guard;
      guard.Reached(Browser::HistoryGetKey(-1));
      for (;;) {
        Browser::UpdateHighlights(true, 0);
        const int row = BrowserLocate::LastHighlighted(list->rows);
        if (row < 0) break;
        list->SetListIndex(row, true, false);
        if (IsSongRow(*list, row) || !OpenSelected(guard)) break;
      }
    }
    index = list->ListIndex();
    list->SetListIndex(-1, true, false);
    list->ScrollToRow(index, true);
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
  {
    list->AnimationSetStartFrame();
    WalkSuspension suspension(list, w.nav());
    if (Browser::DidOpen()) {
      Browser::LoadBaseList();
    } else {
      Browser::Open();
    }
    if (!track->PlaylistID.isEmpty()) WalkToPlaylist(*track);
    if (!LocateSongInBrowser_SelectTrack(*track)) {
      Browser::LoadBaseList();
      if (beep) Dialogs::Beep();
    }
    list->ScrollToRow(list->ListIndex(), true);
  }
  list->AnimationDoAnimation(true);
  w.nav()->Redraw();
  list->SetListIndex(list->ListIndex(), true, false);
}

// Opens, level after level, the folder or playlist row on the track's playlist path (and, in a
// podcast, the album row of its episode).
void BrowserPane::WalkToPlaylist(const TrackInfo& track) {
  LargeList* list = w.list();
  const QStringList path = PlaylistManager::PlaylistHeirarchy(track.PlaylistID);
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
