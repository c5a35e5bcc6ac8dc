// Playing what a browser row stands for: a playlist, a random station of a radio category, a
// stream, a song in its playlist, the shown songs as a new playlist, a podcast show's first
// unplayed episode, or the songs found for a category value.
#include <QRandomGenerator>
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "radio/RadioManager.h"

namespace Browser {

namespace {

void SetProgress(double progress) {
  if (BrowserPane* pane = Pane()) pane->Window().SetProgress(progress);
}

// A movie or TV episode plays in the player's own window, so the player comes forward for it.
// The player is asked in turn with the play that follows, without holding the window.
QCoro::Task<> FrontPlayerForVideo(QString trackID) {
  using namespace BrowserKinds;
  if (!BrowserPreferences::FrontiTunesForVideo) co_return;
  const ScriptReply reply =
      co_await PlayerActionQueue::Call(_x_BrowserGetTrackTags, ScriptArguments::BrowserTrack(trackID));
  const QString tags = QString::fromUtf8(reply.text);
  const QString video = PXMLmodule::GetPXML(tags, QStringLiteral("vid"));
  if (Is(video, QLatin1StringView("movie")) || Is(video, QLatin1StringView("tv"))) GlobalModule::BringToFrontiTunes();
}

// A song of a level without a playlist (the Songs category): the shown songs become a playlist
// that starts with the chosen one.
void PlayShownSongs(int row) {
  QStringList ids;
  ids.reserve(list->ListCount());
  for (const QString& tag : list->rows.Tag) ids.append(tag);
  if (BrowserSupport::CanAccess()) {
    PlayerActionQueue::Call(_x_BrowserCreatePlaylist,
                            ScriptArguments::BrowserCreatePlaylist(list->rows.Tag[size_t(row)], ids));
  }
}

void PlaySong(int row) {
  const QString target = BrowserSupport::CurrentTarget();
  // Only a playlist's level plays the song within its playlist. A level opened from a category
  // value (an artist's songs) carries that row's tag as its target, which may be a track's id:
  // its songs play as a new playlist, as those of a level without a target do.
  if (target.isEmpty() || PlaylistManager::LookupPlaylistByID(target) < 0) return PlayShownSongs(row);
  const QString trackID = list->rows.Tag[size_t(row)];
  if (!BrowserSupport::CanAccess()) return;
  FrontPlayerForVideo(trackID);
  PlayerActionQueue::Call(_x_BrowserPlayTrack,
                          ScriptArguments::BrowserPlayTrack(trackID, target, list->rows.Tag2[size_t(row)]));
}

void PlayStation(int row) {
  if (!BrowserSupport::CanAccess()) return;
  const QString address = list->rows.Tag[size_t(row)];
  RadioManager::AddRecent(address);
  Preferences::SaveSoon();  // the recent stations are kept in the settings
  const QString name = list->rows.Title[size_t(row)] + QLatin1Char(' ') + list->rows.SubTitle[size_t(row)];
  if (BrowserPane* pane = Pane()) pane->Window().SetCurrentRadioIcon(SourceManager::GetGenreImage(name, 0, false));
  PlayerActionQueue::Call(_x_BrowserPlayStream, ScriptArguments::BrowserPlayStream(address));
}

bool PullTargetIsPodcast() {
  return PlaylistManager::PlaylistKindIsPodcast(PlaylistManager::LookupPlaylistByID(sHistoryPullTarget));
}

void PlayByKind(int row, const QString& kind) {
  using namespace BrowserKinds;
  if (Is(kind, kPlaylist)) {
    if (BrowserSupport::CanAccess())
      PlayerActionQueue::Call(_x_BrowserPlayTrack, ScriptArguments::BrowserPlayPlaylist(list->rows.Tag[size_t(row)]));
  } else if (Is(kind, kRadio)) {
    // The level opened is played from at once: its rows must be there when it returns.
    const BrowserListFill::SynchronousScope synchronous;
    RadioManager::RadioRandomPlay = std::max<qint64>(1, Ticks());  // zero means none asked for
    FireListAction();
    SelectRandomAndPlay();
  } else if (Is(kind, kStream)) {
    PlayStation(row);
  } else if (Is(kind, kSong)) {
    PlaySong(row);
  } else if (Is(kind, kAlbum) && PullTargetIsPodcast()) {
    const BrowserListFill::SynchronousScope synchronous;
    FireListAction();
    SelectFirstUnplayedAndPlay();
  } else {
    SearchSelection(true);
  }
}

// Selects the row, flashes it and chooses it, showing the player bar busy meanwhile.
void ChooseRow(int row) {
  SetProgress(-1);
  list->SetListIndex(row, true, false);
  list->BlinkItem(-1);
  FireListAction();
  SetProgress(0);
}

double DrawUnit() { return RandomUnit ? RandomUnit() : QRandomGenerator::global()->generateDouble(); }

}  // namespace

void PlayFromList(int row) {
  using namespace BrowserKinds;
  if (!list) return;
  if (row == -1) row = BrowserSupport::SelectedRow();
  // Nothing chosen: nothing to play.
  if (!list->rows.Contains(row)) {
    Dialogs::Beep();
    return;
  }
  list->BlinkItem(-1);
  if (!list->rows.ButtonPlay[size_t(row)] && Is(list->rows.ButtonAdd[size_t(row)], kButtonAdd)) return AddFromList(row);
  PlayByKind(row, list->rows.Kind.At(size_t(row)).toString());
  if (BrowserPane* pane = Pane()) pane->Window().PollStatusSoon();
}

void SelectRandomAndPlay() {
  if (!list || list->ListCount() == 0) return;
  // Every row can be drawn, the last one included.
  const int row = qMin(int(list->ListCount() * DrawUnit()), list->ListUbound());
  ChooseRow(qMax(0, row));
  HistoryBack();
}

void SelectFirstUnplayedAndPlay() {
  if (!list || list->ListCount() == 0) return;
  int row = 0;
  for (int i = 0; i < list->ListCount(); ++i) {
    if (list->rows.Unplayed[size_t(i)]) {
      row = i;
      break;
    }
  }
  ChooseRow(row);
}

}  // namespace Browser
