// The tunemark and recent-song lists: ids, additions and removals.
#include "tunemarks/TunemarkManager.h"

#include <algorithm>

#include "core/ShellState.h"
#include "platform/Dialogs.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkGarbageCleanupTimer.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "tunemarks/TunemarkMenuItemTimer.h"
#include "tunemarks/TunemarksPane.h"

namespace TunemarkManager {

namespace {

bool IsSameSong(const TrackInfo& a, const TrackInfo& b) {
  return a.Title.compare(b.Title, Qt::CaseInsensitive) == 0 && a.Artist.compare(b.Artist, Qt::CaseInsensitive) == 0 &&
         a.Album.compare(b.Album, Qt::CaseInsensitive) == 0;
}

// The index of `id` in `ids`, -1 when absent.
int IndexOf(const std::vector<qint64>& ids, qint64 id) {
  const auto found = std::find(ids.begin(), ids.end(), id);
  return found == ids.end() ? -1 : int(found - ids.begin());
}

void RemoveAt(std::vector<TrackInfo>& tracks, std::vector<qint64>& ids, qint64 id) {
  const int index = IndexOf(ids, id);
  if (index < 0) return;
  tracks.erase(tracks.begin() + index);
  ids.erase(ids.begin() + index);
}

// The display's song goes into the recent list only while the player plays, and never an advert
// or a station break.
bool DisplayedSongCountsAsRecent() {
  return TunemarksPane::PlayingASong();  // false without a window: no song on display
}

}  // namespace

qint64 NewId(const std::vector<qint64>& ids) {
  // The answer is at most ids.size() + 1, so only ids up to that need marking: one pass, not one
  // search per candidate.
  std::vector<bool> taken(ids.size() + 2, false);
  for (const qint64 id : ids) {
    if (id > 0 && size_t(id) < taken.size()) taken[size_t(id)] = true;
  }
  qint64 id = 1;
  while (taken[size_t(id)]) ++id;
  return id;
}

void AddTunemark(const TrackInfo* song) {
  if (!song) return;
  TrackInfo copy;
  copy.FromString(song->AsString());
  // The id is taken before a duplicate goes, so this entry never inherits the duplicate's id.
  const qint64 id = NewId(favorite_id);
  for (int n = int(favorite_track.size()) - 1; n >= 0; --n) {
    if (IsSameSong(favorite_track[size_t(n)], copy)) RemoveTunemark(favorite_id[size_t(n)]);
  }
  copy.RefID = id;
  favorite_id.insert(favorite_id.begin(), id);
  favorite_track.insert(favorite_track.begin(), copy);
  TunemarksChanged();
}

void AddTunemark() {
  if (ShellState::KioskMode) return;
  const TrackInfo current = LinkManager::GetTrackInfoForCurrentTrack();
  AddTunemark(&current);
}

void RemoveTunemark(qint64 id) {
  RemoveAt(favorite_track, favorite_id, id);
  TunemarksChanged();
}

void RemoveAll() {
  for (int n = int(favorite_id.size()) - 1; n >= 0; --n) RemoveTunemark(favorite_id[size_t(n)]);
}

void AddRecent() {
  if (!DisplayedSongCountsAsRecent()) return;
  const qint64 id = NewId(recent_id);
  TrackInfo song = LinkManager::GetTrackInfoForCurrentTrack();
  for (int n = int(recent_track.size()) - 1; n >= 0; --n) {
    if (IsSameSong(recent_track[size_t(n)], song)) RemoveRecent(recent_id[size_t(n)]);
  }
  song.RefID = id;
  recent_id.insert(recent_id.begin(), id);
  recent_track.insert(recent_track.begin(), song);
  for (int n = int(recent_id.size()) - 1; n >= kRecentLimit; --n) RemoveRecent(recent_id[size_t(n)]);
}

void UpdateMostRecentEntry() {
  if (recent_id.empty()) return;
  // Removing first and then finding that AddRecent declines would lose the newest song for good.
  if (!DisplayedSongCountsAsRecent()) return;
  RemoveRecent(recent_id.front());
  AddRecent();
}

void AddTunemarkFromRecent(qint64 id) {
  const int index = IndexOf(recent_id, id);
  if (index < 0) {
    Dialogs::Beep();
    return;
  }
  // A copy of the record: AddTunemark may not hold a reference into the recent list.
  const TrackInfo song = recent_track[size_t(index)];
  AddTunemark(&song);
}

void RemoveRecent(qint64 id) { RemoveAt(recent_track, recent_id, id); }

void RemoveAllRecent() {
  for (int n = int(recent_id.size()) - 1; n >= 0; --n) RemoveRecent(recent_id[size_t(n)]);
}

void ResetForTest() {
  favorite_track.clear();
  favorite_id.clear();
  recent_track.clear();
  recent_id.clear();
  sIconKey.clear();
  pIconCache.clear();
  iIconCacheTicks.clear();
  no_art.reset();
  delete tmrAutoClear;
  tmrAutoClear = nullptr;
  delete tmrMenuItem;
  tmrMenuItem = nullptr;
}

}  // namespace TunemarkManager
