#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "mainwindow/shared/NowPlayingState.h"

class QWidget;

// What the player bar reads of, and asks of, the window's other parts: the track on display and
// its position (the now-playing part), the frame's placing and drags, and the browser and lyrics
// panes; the frame's layout, a drag under way and the message overlay, which several parts ask,
// through FrameForPeers, and the transitions through TransitionsForPeers. The window hands its
// answer as it builds the bar; the bar never reaches the other parts, nor their controls,
// otherwise: it reads their state, and asks what it needs done.
class PlayerBarPeers {
 public:
  virtual ~PlayerBarPeers() = default;

  // ---- The track on display (the now-playing part).
  virtual const NowPlayingState& Track() const = 0;
  virtual bool IsRadioParadise() const = 0;
  virtual bool DisplayingNoTrack() const = 0;
  // The playing stream's web address; empty when there is none.
  virtual QString StreamURL() const = 0;
  // The position bar follows the player: now (`force`), or from the position timer.
  virtual void UpdatePlayerPosition(bool force, bool fromDrag) = 0;
  virtual void UpdatePlayerPositionTimer() = 0;
  // The user moved the position: the next update counts on from these ticks.
  virtual void NoteSeek(qint64 ticks) = 0;
  virtual void SetPositionBase(qint64 ticks) = 0;
  // The pending track's count text ("3 of 12", "Single" ...).
  virtual void SetTrackCount(const QString& text) = 0;
  // The display shows the track again from the start of its transition.
  virtual void ShowTrackAgain() = 0;
  virtual void PollStatusSoon() = 0;
  virtual void ExportArtwork() = 0;
  // A point of the window (content coordinates) lies on the track view's artwork.
  virtual bool PointIsOnArtwork(const QPoint& windowPoint) const = 0;
  // The position ticks stop until the player's next status says it plays.
  virtual void StopPositionTicks() = 0;

  // ---- The frame.
  // The track view's size, as the layout leaves it.
  virtual QSize ViewSize() const = 0;
  virtual int BrowserOrientation() const = 0;
  virtual void SetWindowRect(QWidget* control, const QRect& rect) = 0;
  // The view ends at that foot (window coordinates), or at its own height (-1).
  virtual void FitViewTo(int foot) = 0;
  virtual void RenderRect(int x, int y, int width, int height) = 0;
  // A press on the control starts a drag: `step` follows the mouse until the button is released.
  virtual void BeginMouseDrag(QWidget* control, std::function<void()> step) = 0;
  virtual void ToggleBrowser(bool animated) = 0;
  virtual void SetScreen(qint64 screen) = 0;
  // The window behaves as after a mouse movement: the auto-hidden items come into view.
  virtual void DoMouseMoveUpdate() = 0;

  // ---- The panes.
  virtual void ResetBrowserIdleTimer() = 0;
  // The browser's list has the keyboard (and shows).
  virtual bool BrowserListHasFocus() const = 0;
  virtual void FocusBrowserList() = 0;
  virtual void LocateCurrentSong(bool openBrowser) = 0;
  // The info pane slides open or shut.
  virtual void ToggleInfo() = 0;
  virtual void UpdateLyricsScrollIfNeeded() = 0;
};
