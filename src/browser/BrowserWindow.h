#pragma once
#include <QRect>
#include <QString>

#include "platform/Picture.h"

class Canvas;
class QWidget;

// What the browser pane, and the browser through it, ask of the window that builds the pane: the
// window itself and what the window's other parts answer (the frame's layout, the transitions, the
// track playing, the player bar). The window hands its answer at construction; the browser never
// reaches the window otherwise. The pane's own controls are its own (BrowserControls).
class BrowserWindow {
 public:
  virtual ~BrowserWindow() = default;

  // What the browser reads of the track on display, or of the one about to be.
  struct ShownTrack {
    QString sCurrentPlaylistID;
    QString sCurrentTrackID;
    QString sCurrentTrackIndex;
    QString album;
  };

  // The window: its focus, and whether it is still there after a wait.
  virtual QWidget& Widget() = 0;
  // Places the control at that rectangle of the window's content area (the layout's coordinates).
  virtual void PlaceInWindow(QWidget* control, const QRect& windowRect) = 0;

  // The frame: the panel slides open or shut; its controls are laid out again; a press on the
  // control starts a drag that follows the mouse until it is released (the splitter).
  virtual void ToggleBrowser(bool animated) = 0;
  virtual void AlignBrowserControls() = 0;
  virtual void BeginMouseDrag(Canvas* control) = 0;
  // An animation runs (the row loader holds back); a track change's flip is under way.
  virtual bool IsDoingAnimation() = 0;
  virtual bool IsFlipAnimationInProgress() = 0;
  // The player plays; it was launched and is still starting; arrived artwork waits to be shown.
  virtual bool IsPlaying() = 0;
  virtual bool PlayerStarting() = 0;
  virtual bool ArtworkWaiting() = 0;
  // The track on display, or the one about to be; whether there is none.
  virtual ShownTrack Track() = 0;
  virtual bool DisplayingNoTrack() = 0;
  // A play started from the browser: its progress on the position bar (-1 busy without measure,
  // 0 idle, or a fraction 0 to 1), the station's picture for the track it starts, and the next
  // status poll soon, to show the change.
  virtual void SetProgress(double progress) = 0;
  virtual void SetCurrentRadioIcon(const PicturePtr& icon) = 0;
  virtual void PollStatusSoon() = 0;
  // The player bar's bezel of that kind (played, added, not added ...).
  virtual void ShowBezel(qint64 kind) = 0;
  // The bezel showing a picture of the list's goes, with the list it was made from.
  virtual void HideListPictureBezel() = 0;
  // A player key sent to the window's player bar; true when it was a player key.
  virtual bool PlayerKey(const QString& key) = 0;
  // The application has begun to quit: a walk through the levels stops.
  virtual bool ApplicationQuitting() = 0;
};
