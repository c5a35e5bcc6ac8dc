#pragma once
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <optional>

#include "mainwindow/shared/FrameForPeers.h"
#include "mainwindow/transitions/TransitionsControls.h"
#include "mainwindow/transitions/TransitionsPeers.h"
#include "mainwindow/transitions/TransitionsState.h"
#include "platform/Picture.h"

class Canvas;
class Graphics;
class QTimer;
class QWidget;
class Timer;
class PlayerNews;
class WindowServices;
struct PartTestAccess;

// The main window's part in the animated change from one face of the display to the next: the
// driver, the frames on the `view` canvas, and the faces rendered from the display's controls. The
// window hands it its own controls (TransitionsControls), what it uses of the window
// (WindowServices) and what it reads of the other parts (TransitionsPeers).
class Transitions : private TransitionsState {
 public:
  using State = TransitionsState;
  // How long the pixels of the last transition are kept for the next one: longer than the
  // longest period of the automatic flips, so a window that flips keeps them.
  static constexpr int kKeepPicturesMs = 11 * 60 * 1000;

  Transitions(WindowServices& window, TransitionsPeers& peers, FrameForPeers& framePart)
      : w(window), peers(peers), framePart(framePart) {}
  // The window hands the part its own controls once it has built them.
  void TakeControls(const TransitionsControls& controls) { controls_ = controls; }
  const State& state() const { return *this; }
  // A track change to be shown (PlayerNews::TrackChanging) stops the automatic flips.
  void Follow(PlayerNews& news);

  void tmrAutoFlip_Action(Timer* timer);
  // Shows the frame last drawn while a transition runs; nothing otherwise.
  void view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  // True while the list scrolls, the window is resized, a drag runs or the scale animates.
  bool isDoingAnimation();
  // The entry point of every change of the display (a new track or status, the flip timer, the
  // "f" key). A request while a transition runs waits: one more transition follows the running one.
  void StartAnimation_WithPreload();
  // An automatic transition (the fade, or the slide a next or previous command asked for), or
  // the pending track shown at once while the window is hidden.
  void StartAnimation();
  // Runs one whole transition of that kind and returns when it is over; 0 seconds is the
  // automatic 19 ticks, any other value lasts seconds x 60 ticks. A call while a transition runs
  // is kept and run after it (the latest one, if several came).
  void FlipRBTransition(qint64 kind, qint64 seconds);
  // The step between the two faces: the start-up text gives way to the track view, the spoken
  // announcement is armed, and the artwork and text change sides.
  void InitSwapSides();

  // The display area as it shows now: track view, rating stars and start-up text on the theme's
  // background, 3 units narrower and lower than `view`, at the display's pixel multiple.
  PicturePtr RenderToPicture();

  // The slide a next or previous command asked for (0 none).
  void SetTransitionOverride(qint64 transition) { iTransitionOverride = transition; }
  // Whether the change now starting is announced once its new face is in place.
  void SetSpeakOnFlip(bool speak) { bSpeakonFlip = speak; }
  // The display turns over by itself every period (ms), restarted a whole period from now, or
  // not until the next restart.
  void SetAutoFlipPeriod(int milliseconds);
  void RestartAutoFlip();
  void StopAutoFlip();

 private:
  struct Request {
    qint64 kind;
    qint64 seconds;
  };
  // Runs the requests that came in during a transition, once it is over. False when the window
  // went away meanwhile.
  bool RunWaitingRequests();
  void StartAnimationNow();
  void RunTransition(qint64 kind, qint64 seconds);
  bool ShouldAnimate();
  void PrepareFaces();
  // Draws the frame for FlipRB_D into the frame picture.
  void DrawFrame();
  // The frame loop; false when the window went away or the application quits meanwhile.
  bool RunFrames(qint64 seconds);
  void EndFrames();
  void ReleasePictures();
  // The faces' size in pixels as the display is laid out now (empty when it has no size).
  QSize FacePixels();
  // Lets the pixels kept from the last transition go when the faces change size, and once no
  // transition has run for a while.
  void KeepPicturesFor(QSize faces);

  // The part's own controls (the others' are asked of their parts).
  Canvas* view() const { return controls_.view; }
  Timer* tmrAutoFlip() const { return controls_.tmrAutoFlip; }
  StartupOverlay* stStartupInfo() const { return controls_.stStartupInfo; }
  TransitionsControls controls_;
  WindowServices& w;
  TransitionsPeers& peers;
  FrameForPeers& framePart;
  bool bRunning = false;
  bool bAutoRequestWaiting = false;
  std::optional<Request> waitingFlip;
  QSize keptFaces;
  QTimer* keepPictures = nullptr;
  // The context of the part's subscription to the news: the last member, it goes first and takes
  // it with it, so a news raised after the part has gone reaches nothing.
  QObject newsContext_;
  friend struct PartTestAccess;
};
