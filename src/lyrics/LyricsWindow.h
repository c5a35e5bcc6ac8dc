#pragma once
#include <QString>
#include <QVariant>

class Canvas;
class QWidget;

// What the lyrics pane asks of the window that builds it: the window itself (the parent of the
// pane's questions), what the window's other parts answer (the track on display and its long
// fields, the position bar, the player bar's info button) and the frame's layout and animation. The
// window hands its answer at construction; the pane never reaches the window otherwise. The pane's
// own controls are its own (LyricsControls).
class LyricsWindow {
 public:
  // What the pane reads of the track on display, or of the one about to be: its kind (0 a library
  // file, 1 a stream, 2 an audio CD, 3 shared), id and title, and its long fields, null until read.
  struct ShownTrack {
    qint64 iTrackKind = 0;
    QString sCurrentTrackID;
    QString title;
    QVariant lyrics;
    QVariant description;
    QString other;
  };

  // Where the position bar stands in the track, in seconds; a duration of 0 for a stream or a
  // track of unknown length.
  struct PlayedSoFar {
    double position = 0;
    double duration = 0;
  };

  virtual ~LyricsWindow() = default;

  virtual QWidget& Widget() = 0;
  // The player bar's info button, which shows whether the pane is open, draws itself again.
  virtual void InfoButtonChanged() = 0;
  virtual PlayedSoFar Position() = 0;

  // The track on display, or the one about to be.
  virtual ShownTrack Track() = 0;
  virtual bool DisplayingNoTrack() = 0;
  // Reads the track's long field ("lyr", "des") from the player, running on by itself.
  virtual void FetchLongField(const QString& trackId, const QString& type) = 0;
  // Sets the track's long field; a null value forgets it so that it is read again.
  virtual void SetLongField(const QString& type, const QVariant& value) = 0;
  virtual void UpdatePlayerPositionTimer() = 0;

  // Follows the mouse from a press on the control until it is released (the splitter's drag).
  virtual void BeginMouseDrag(Canvas* control) = 0;
  // Slides the pane open or shut; false when the window went away or the application began to
  // quit meanwhile: the caller stops there.
  virtual bool AnimateInfoToggle(bool shown) = 0;
  virtual void AlignControls() = 0;
};
