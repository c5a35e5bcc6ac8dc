// The main window's part in the animated change from one face of the display to the next: the
// driver and its frame loop.
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/shared/AppShell.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include "controls/StartupOverlay.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"
#include "mainwindow/shared/FrameLoop.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/WindowServices.h"
#include "mainwindow/transitions/FaceGeometry.h"
#include "mainwindow/transitions/TransitionDrawing.h"
#include "mainwindow/transitions/TransitionPainter.h"
#include "mainwindow/transitions/TransitionRandom.h"
#include "mainwindow/transitions/TransitionSetup.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/MemoryRelease.h"
#include "platform/PixelReserve.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

// Off unless asked for (QT_LOGGING_RULES): when each transition's frames begin, which the start-up
// measurements set beside what the screen shows.
Q_LOGGING_CATEGORY(lcTransitions, "varnolite.transitions", QtInfoMsg)

void Transitions::tmrAutoFlip_Action(Timer* timer) {
  if (!isDoingAnimation() && !framePart.MouseDragging()) StartAnimation_WithPreload();
}

void Transitions::view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {
  if (!IsFlipAnimationInProgress || !FlipRB_Frame) return;
  const FrameState& frame = framePart.Layout();
  TransitionDrawing::Present(g, FlipRB_Frame, int(frame.ClipX), int(frame.ClipY));
}

bool Transitions::isDoingAnimation() {
  const FrameState& frame = framePart.Layout();
  return peers.BrowserIsScrolling() || frame.bIsResizing || framePart.MouseDragging() || frame.bDoingScaleAnimation;
}

// ---- Requests.

void Transitions::StartAnimation_WithPreload() { StartAnimation(); }

void Transitions::StartAnimation() {
  // The frame loop handles events, and a status, the flip timer or a key may ask again meanwhile:
  // the running transition is not replaced, one more follows it.
  if (bRunning) {
    bAutoRequestWaiting = true;
    return;
  }
  // The browser waits for the first transition before it opens at start.
  peers.NoteFirstAnimation();
  const QPointer<QWidget> window(&w.Window());
  StartAnimationNow();
  if (window) RunWaitingRequests();
}

void Transitions::FlipRBTransition(qint64 kind, qint64 seconds) {
  if (bRunning) {
    waitingFlip = Request{kind, seconds};
    return;
  }
  const QPointer<QWidget> window(&w.Window());
  RunTransition(kind, seconds);
  if (window) RunWaitingRequests();
}

bool Transitions::RunWaitingRequests() {
  const QPointer<QWidget> window(&w.Window());
  // The window is checked before each step: once it has gone, so has this part.
  while (window && !WindowServices::ApplicationQuitting()) {
    if (waitingFlip) {
      const Request request = *waitingFlip;
      waitingFlip.reset();
      RunTransition(request.kind, request.seconds);
    } else if (bAutoRequestWaiting) {
      bAutoRequestWaiting = false;
      StartAnimationNow();
    } else {
      break;
    }
  }
  return !window.isNull();
}

void Transitions::StartAnimationNow() {
  using namespace TransitionKinds;
  // Dropped while a drag runs or the application quits; the pending track stays pending.
  if (framePart.MouseDragging() || WindowServices::ApplicationQuitting()) return;
  if (w.Window().isVisible()) {
    qint64 kind = kFadeOutIn;
    if (iTransitionOverride > 0) {
      kind = iTransitionOverride;
      iTransitionOverride = 0;
    }
    const QPointer<QWidget> window(&w.Window());
    RunTransition(kind, 0);
    if (!window) return;
    w.Window().update();
  } else {
    peers.HandOverPendingTrack();
    InitSwapSides();
    peers.AlignControls();
  }
  // After a track change this starts the flip timer again, a full period after the change.
  RestartAutoFlip();
}

void Transitions::SetAutoFlipPeriod(int milliseconds) { tmrAutoFlip()->SetPeriod(milliseconds); }

void Transitions::RestartAutoFlip() { tmrAutoFlip()->SetMode(Timer::ModeMultiple); }

void Transitions::StopAutoFlip() { tmrAutoFlip()->SetMode(Timer::ModeOff); }

// The subscription ends with the part (newsContext_), whichever of the part and the news goes first.
void Transitions::Follow(PlayerNews& news) {
  QObject::connect(&news, &PlayerNews::TrackChanging, &newsContext_, [this] { StopAutoFlip(); });
}

// ---- One transition.

bool Transitions::ShouldAnimate() {
  const bool applicationShown = w.shell().ApplicationVisible();
  return w.Window().isVisible() && (applicationShown || Preferences::NoHide) && peers.ViewHeight() != 0 &&
         peers.ViewWidth() != 0;
}

void Transitions::RunTransition(qint64 kind, qint64 seconds) {
  TransitionRandom random;
  IsFlipAnimationInProgress = true;
  framePart.InitFastResize(QStringLiteral("trackView"));
  if (!ShouldAnimate()) {
    // Nothing to see: the display is brought up to date for when it shows again.
    peers.HandOverPendingTrack();
    InitSwapSides();
    IsFlipAnimationInProgress = false;
    return;
  }
  bRunning = true;
  KeepPicturesFor(FacePixels());
  // The faces, the frame and the kind's pictures take the pixels the last transition left, whose
  // pages are in memory: fresh ones cost the window hundreds of milliseconds at full screen.
  const PixelReserve::Run pictures;
  {
    const PixelReserve::Drawing drawing;
    TransitionSetup::ApplyKind(*this, kind, peers.ViewWidth(), view()->height(), random);
  }
  PrepareFaces();
  if (FlipRB_P && (FlipRB_O || !FlipRB_bRenderOld)) {
    {
      const PixelReserve::Drawing drawing;
      TransitionSetup::PrepareKindPictures(*this, ColorScheme::Background);
    }
    peers.HoldBrowserDrawing();
    const QPointer<QWidget> window(&w.Window());
    qCDebug(lcTransitions) << "frames start, kind" << kind;
    RunFrames(seconds);
    // The window closed inside the loop: nothing of it may be touched, and nothing is kept for it.
    if (!window) return PixelReserve::Release();
    EndFrames();
  }
  ReleasePictures();
  IsFlipAnimationInProgress = false;
  bRunning = false;
}

// The transition's pictures go, tens of megabytes at full screen; their pixels stay in the reserve
// for the next transition (see KeepPicturesFor).
void Transitions::ReleasePictures() {
  FlipRB_Frame.reset();
  FlipRB_O.reset();
  FlipRB_P.reset();
  FlipRB_tPic.reset();
  blurStep.reset();
  blurStepKey = -1;
  for (Halvings& halvings : wallHalvings) halvings = Halvings{};
  wallTile = QImage();
  for (HalfFace& half : spinHalves) half = HalfFace{};
  spinVeiledHalf = QImage();
}

QSize Transitions::FacePixels() {
  const FrameState& frame = framePart.Layout();
  return FaceGeometry::FacePixels(view()->width(), view()->height(), int(frame.ClipW), int(frame.ClipH),
                                  FaceGeometry::FaceMultiple(frame.lastRetinaMultiple));
}

void Transitions::KeepPicturesFor(QSize faces) {
  if (faces != keptFaces) PixelReserve::Release();
  keptFaces = faces;
  if (!keepPictures) {
    keepPictures = new QTimer(&w.Window());
    keepPictures->setObjectName(QStringLiteral("Transitions.keepPictures"));
    keepPictures->setSingleShot(true);
    keepPictures->setInterval(kKeepPicturesMs);
    QObject::connect(keepPictures, &QTimer::timeout, [] {
      PixelReserve::Release();
      MemoryRelease::ReturnFreedMemoryWhenQuiet();
    });
  }
  keepPictures->start();
}

// The old face, the pending track loaded and the sides swapped, then the new face. The old face is
// rendered for every kind: it begins the frame picture, which kinds that draw only the new face
// build on; the kind itself gets it when its set-up asked for it.
void Transitions::PrepareFaces() {
  IsFlipAnimationInProgress = false;
  const PicturePtr old = RenderToPicture();
  IsFlipAnimationInProgress = true;
  if (FlipRB_bRenderOld) FlipRB_O = old;
  {
    const PixelReserve::Drawing drawing;
    FlipRB_Frame = Picture::Create(old->Width(), old->Height());
  }
  if (FlipRB_Frame) {
    FlipRB_Frame->SetPixelRatio(old->PixelRatio());
    FlipRB_Frame->Surface().DrawPicture(old, 0, 0);
    FlipRB_Frame->Surface().End();
  }
  view()->setVisible(true);

  peers.HandOverPendingTrack();
  InitSwapSides();

  IsFlipAnimationInProgress = false;
  FlipRB_P = RenderToPicture();
  IsFlipAnimationInProgress = true;
}

void Transitions::DrawFrame() {
  if (!FlipRB_Frame) return;
  TransitionPainter::FrameArea area;
  area.W = peers.ViewWidth();
  area.H = view()->height();
  area.Wc = TransitionDrawing::ViewW(FlipRB_Frame);
  area.Hc = TransitionDrawing::ViewH(FlipRB_Frame);
  area.B = ColorScheme::Background;
  area.overlay = ColorScheme::ThemeIsDark ? Color::FromHex(0x000000) : Color::FromHex(0xFFFFFF);
  TransitionPainter::PaintFrameInBands(*this, FlipRB_Frame, area);
}

bool Transitions::RunFrames(qint64 seconds) {
  const qint64 length = TransitionSetup::LengthInTicks(seconds);
  const qint64 start = FrameLoop::Start();
  // Each frame follows the clock, not a count: as many frames as the machine draws in the time.
  // A close or a quit ends the loop at once rather than waiting for the transition: the window's
  // close stores what the application's quit then saves.
  const QPointer<QWidget> window(&w.Window());
  return FrameLoop::Run(window, true, start, [this, start, length](qint64 now) {
    const TransitionSetup::Progress progress = TransitionSetup::FrameProgress(start, length, now);
    FlipRB_D = progress.d;
    {
      const PixelReserve::Drawing drawing;
      DrawFrame();
    }
    view()->repaint();
    return progress.last;
  });
}

void Transitions::EndFrames() {
  using namespace TransitionKinds;
  if (FlipTransitionAType == kSpin) {
    TransitionManager::iSpinResize =
        TransitionSetup::AdaptSpinResize(TransitionManager::iSpinResize, FlipRB_iTotalTicks);
  }
  view()->setVisible(false);
  // The list drew nothing while the frames ran; what changed meanwhile (at start the browser opens
  // and fills its home list during the first transition) would otherwise show only at the list's
  // next repaint, which may be seconds away.
  peers.ReleaseBrowserDrawing();
  peers.CheckArtQuality();
}

// ---- Between the faces.

void Transitions::InitSwapSides() {
  StartupOverlay* startup = stStartupInfo();
  if (!startup->isHidden()) {
    // The first transition replaces the start-up text by the track view.
    startup->resize(startup->width(), int((w.Content()->height() + peers.ViewWidth()) * 0.015));
    startup->setVisible(false);
    peers.ShowDisplay();
  }
  if (bSpeakonFlip) {
    peers.SpeakTrackSoon();
    bSpeakonFlip = false;
  }
  // Every change, the automatic flips too, moves the artwork and the text to the other sides.
  peers.SwapDisplaySides();
  peers.AlignControls();
}
