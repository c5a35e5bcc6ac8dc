// Adding a track to a playlist, revealing a playlist, track or file, and switching a track's check
// box: one player operation each.
#include <QFileInfo>
#include <QPointer>

#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/GlobalModule_System.h"
#include "platform/Dialogs.h"

namespace Browser {

namespace {

// Bezels of the add: added, already there, not added.
constexpr int kBezelAdded = 10;
constexpr int kBezelDuplicate = 19;
constexpr int kBezelNotAdded = 13;

// Only ordinary and DJ playlists take a track directly.
bool CanTakeTrack(const QString& checked) {
  if (checked.isEmpty()) return true;
  const int index = PlaylistManager::LookupPlaylistByID(checked);
  if (index < 0) return false;
  const qint64 kind = PlaylistManager::PlaylistKind(index);
  return kind == PlaylistManager::kPlaylist || kind == PlaylistManager::kDJ;
}

Dialogs::Question NewPlaylistQuestion() {
  Dialogs::Question q;
  q.message = QStringLiteral(
      "The song could not be added to the desired playlist, would you like to listen to it in a new playlist?");
  q.explanation = QStringLiteral(
      "Most likely this is due to the current playlist being a Smart Playlist or another source which can't be "
      "manually managed.");
  q.buttons = {QStringLiteral("New Playlist"), QStringLiteral("Cancel")};
  q.cancelIndex = 1;
  return q;
}

// The player is asked in turn with the other actions, without holding the window; the bezel
// tells the outcome when the answer comes.
QCoro::Task<> AddTrack(QVariantList arguments) {
  const ScriptReply answer = co_await PlayerActionQueue::Call(_x_BrowserAddTrack, std::move(arguments));
  const QString reply = QString::fromUtf8(answer.text);
  if (BrowserKinds::IsFlagSet(reply)) {
    ShowBezel(kBezelAdded);
  } else if (BrowserKinds::Is(reply, QLatin1StringView("dupe"))) {
    ShowBezel(kBezelDuplicate);
  } else {
    ShowBezel(kBezelNotAdded);
  }
}

// The player answers with the track's file, which the desktop's file manager then shows; a track
// without a file (a stream) answers nothing and shows nothing.
QCoro::Task<> RevealFile(QVariantList arguments) {
  const ScriptReply answer = co_await PlayerActionQueue::Call(_x_BrowserRevealFile, std::move(arguments));
  const QString path = QString::fromUtf8(answer.text);
  if (QFileInfo(path).isAbsolute()) GlobalModule::RevealFile(path, true);
}

// The mark flips only when the player took the change, and only on the row that asked for it: the
// list may have moved to another level, or been read again, while the player was answering. It is
// set, not flipped again, so a list read again meanwhile with the new mark keeps it.
QCoro::Task<> ToggleChecked(QPointer<LargeList> rows, int row) {
  const QString track = rows->rows.Tag.At(size_t(row));
  const QString entry = rows->rows.Tag2.At(size_t(row));
  const QString playlist = BrowserSupport::CurrentTarget();
  const bool checked = !rows->rows.RowChecked[size_t(row)].value_or(false);
  const ScriptReply answer = co_await PlayerActionQueue::Call(
      _x_BrowserToggleTrack, ScriptArguments::BrowserToggleTrack(track, playlist, entry));
  if (!answer.answered || !rows || !rows->rows.Contains(row)) co_return;
  if (rows->rows.Tag.At(size_t(row)) != track || rows->rows.Tag2.At(size_t(row)) != entry ||
      BrowserSupport::CurrentTarget() != playlist) {
    co_return;
  }
  rows->rows.RowChecked[size_t(row)] = checked;
  rows->Redraw();
}

}  // namespace

void AddFromList(int row) {
  if (!list) return;
  if (row == -1) row = BrowserSupport::SelectedRow();
  if (!list->rows.Contains(row)) {
    Dialogs::Beep();
    return;
  }
  AddTrackToPlaylist(list->rows.Tag[size_t(row)], GetTargetID(), FilledPlaylistID());
}

void AddTrackToPlaylist(const QString& track, const QString& playlist, const QString& checked) {
  if (CanTakeTrack(checked)) {
    AddTrack(ScriptArguments::BrowserAddTrack(track, playlist));  // runs on by itself
    return;
  }
  if (!CanChangePlaylist()) {
    ShowBezel(kBezelNotAdded);
    return;
  }
  if (Dialogs::Ask(NewPlaylistQuestion()) == 0) {
    PlayerActionQueue::Call(_x_BrowserCreatePlaylist, ScriptArguments::BrowserCreatePlaylist(track, {track}));
  }
}

void RevealTrack(const QString& playlist, const QString& track, bool inFinder) {
  if (track.isEmpty()) {
    PlayerActionQueue::Call(_x_BrowserRevealPlaylist, ScriptArguments::BrowserPlaylist(playlist));
    return;
  }
  if (inFinder) {
    RevealFile(ScriptArguments::BrowserTrack(track));  // runs on by itself
    return;
  }
  QString where = playlist;
  if (PlaylistManager::LookupPlaylistByID(where) < 0) {
    const int library = PlaylistManager::LookupPlaylistByKind(PlaylistManager::kLibrary);
    if (library < 0) {
      Dialogs::Beep();
      return;
    }
    where = PlaylistManager::PlaylistID(library);
  }
  if (BrowserSupport::CanAccess())
    PlayerActionQueue::Call(_x_BrowserRevealSong, ScriptArguments::BrowserRevealSong(where, track));
}

void ToggleCheckedFromList(int row) {
  if (!list || !list->rows.Contains(row)) return;
  if (!BrowserSupport::CanAccess()) return;
  ToggleChecked(list, row);  // runs on by itself
}

}  // namespace Browser
