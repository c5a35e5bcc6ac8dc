#pragma once
#include <QString>
#include <functional>

#include "platform/Picture.h"

// What the browser's row actions ask of the main window's player side: its bezel, its busy state,
// the next status poll, and what it knows of the track that plays. The main window installs these
// when it hands its controls to the browser; unset, nothing is shown and nothing is known to play.
namespace Browser {

struct PlayerWindowHooks {
  std::function<void(int kind)> ShowBezel;            // the bezel picture of a kind, for two seconds
  std::function<void(double progress)> SetProgress;   // -1 busy, 0 idle
  std::function<void()> PollStatusSoon;               // the next status poll within a second
  std::function<void(const PicturePtr& icon)> SetCurrentRadioIcon;  // the station just started
  std::function<QString()> CurrentPlaylistID;
  std::function<QString()> CurrentTrackID;
  std::function<QString()> CurrentTrackIndex;
  std::function<QString()> QueAlbum;                  // the album of the track being shown
  std::function<bool()> DisplayingNoTrack;
};
inline PlayerWindowHooks playerWindow;

// The hooks' answers, with the defaults of a window that is not there.
inline QString CurrentPlaylistID() { return playerWindow.CurrentPlaylistID ? playerWindow.CurrentPlaylistID() : QString(); }
inline QString CurrentTrackID() { return playerWindow.CurrentTrackID ? playerWindow.CurrentTrackID() : QString(); }
inline QString CurrentTrackIndex() { return playerWindow.CurrentTrackIndex ? playerWindow.CurrentTrackIndex() : QString(); }

}  // namespace Browser
