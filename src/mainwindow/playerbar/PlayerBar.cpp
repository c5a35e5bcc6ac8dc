// The main window's player bar, bezel, rating and volume: the handlers of their events.
#include "mainwindow/playerbar/PlayerBar.h"

#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/lyricspane/LyricsPane.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/RatingRelease.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"

void PlayerBar::Open() {
  iBezelKind = 5;
  iBezelKindPrevious = 0;
  // The stars do not take a press, so their release is watched here.
  new RatingRelease(w.cRating(), [this](int x, int y) { cRating_Released(x, y); });
}

// ---- The window's mouse and keys.

bool PlayerBar::Event_MouseDown(int x, int y) { return false; }

// ---- Bezel and progress.

void PlayerBar::tmrDownloadProgress_Action(Timer* timer) {
  if (!w.cPlaybackControls()->isEnabled() && w.cPlayer()->parentWidget()) return;
  if (w.cPlayer()->Progress == -1) {
    w.cPlayer()->Redraw();
  } else {
    timer->SetMode(Timer::ModeOff);
  }
}

void PlayerBar::tmrUpdatePlayerProgress_Action(Timer* timer) {
  w.cPlayer()->Progress = w.nowPlaying().state().newPlayerProgress;
  if (!w.cPlayer()->parentWidget() || w.cPlaybackControls()->isVisible()) w.cPlayer()->repaint();
  // While busy without a measure the bar keeps moving on its own.
  if (w.nowPlaying().state().newPlayerProgress == -1) {
    if (w.tmrDownloadProgress()->Mode() != Timer::ModeMultiple) w.tmrDownloadProgress()->SetMode(Timer::ModeMultiple);
  } else {
    w.tmrDownloadProgress()->SetMode(Timer::ModeOff);
  }
}

// ---- Rating.

void PlayerBar::cRating_PaintBackground(RateControl* control, Graphics& g) {}

// ---- The control bar.

bool PlayerBar::cPlaybackControls_MouseDown(Canvas* control, int x, int y) { return false; }

void PlayerBar::cPlaybackControls_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void PlayerBar::btnBack_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::btnPausePlay_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::btnNext_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cContextualMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                              int height) {}

// The menu buttons act on the press.
void PlayerBar::cContextualMenu_Open(cImageButton* control) { control->HasMenu = true; }

void PlayerBar::cContextualMenu_Action(cImageButton* control) {
  // Beside the button in full screen, below it otherwise.
  const QRect button = ControlDesign::WindowRect(control, w.Content()).translated(w.Content()->mapToGlobal(QPoint()));
  if (GlobalModule::DisplayFullscreen()) {
    OpenCMM(button.left() + button.width(), button.top());
  } else {
    OpenCMM(button.left(), button.top() + button.height());
  }
}

void PlayerBar::cLinkMenu_Open(cImageButton* control) { control->HasMenu = true; }

void PlayerBar::cLinkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cVolumeButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {
  DrawImageButtonBack(control, g);
}

// The volume button stays pressed while its drop-down is open.
void PlayerBar::cVolumeButton_Open(cImageButton* control) {
  control->ManualSwitchPressed = true;
  control->HasMenu = true;
}

bool PlayerBar::cVolumeButton_MouseDown(cImageButton* control, int x, int y) { return true; }

void PlayerBar::cBrowserButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                             int height) {}

void PlayerBar::cBrowserButton_Action(cImageButton* control) { w.frame().ToggleBrowser(true); }

void PlayerBar::cShuffleButton_Open(cImageButton* control) { control->ManualSwitchPressed = false; }

void PlayerBar::cShuffleButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                             int height) {}

void PlayerBar::cLoopButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {}

void PlayerBar::cTunemarkMenu_Open(cImageButton* control) { control->HasMenu = true; }

void PlayerBar::cTunemarkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cRecentMenu_Open(cImageButton* control) { control->HasMenu = true; }

void PlayerBar::cRecentMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cPlayer_Open(PlayerPosition* control) {
  control->AlternateAppearance = true;
  control->DurationAsRemaining = Preferences::ShowDurationAsRemains;
}

bool PlayerBar::cPlayer_MouseDown(PlayerPosition* control, int x, int y) { return false; }

void PlayerBar::cPlayer_PaintBackground(PlayerPosition* control, Graphics& g) {
  if (w.cPlaybackControls()->isVisible()) DrawImageButtonBack(control, g);
}

void PlayerBar::cInfoButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {}

void PlayerBar::cInfoButton_Action(cImageButton* control) { w.lyricsPane().ToggleInfo(QString(), false, true); }

void PlayerBar::cGeniusButton_Action(cImageButton* control) {}

void PlayerBar::cGeniusButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {}

// ---- Message strip.

void PlayerBar::cMessage_Open(MessageOverlay* control) {
  control->Message = QStringLiteral("iTunes needs your attention.");
  control->ActionText = QStringLiteral("Switch to iTunes");
  control->ActionTextShort = QStringLiteral("iTunes");
}

void PlayerBar::cMessage_PaintBackground(MessageOverlay* control, Graphics& g) {}

// ---- Player bar pictures.

void PlayerBar::tmrUpdatePlayer_CheckImages_Action(Timer* timer) {
  if (w.transitions().isDoingAnimation()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  UpdatePlayer_CheckImages(true);
}

// ---- Volume and AirPlay.

void PlayerBar::cVolumeContainer_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void PlayerBar::cVolumeSlider_ValueChanged(cScalingSlider* control) {}

bool PlayerBar::cnvAirPlayMenuBackClick_MouseDown(Canvas* control, int x, int y) { return true; }

void PlayerBar::cnvAirPlayMenuBackClick_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void PlayerBar::airplayMenuContainer1_Resized(airplayMenuContainer* control) { AlignAirPlayMenu(); }

// ---- Methods.

void PlayerBar::AlignAirPlayMenu() {}

void PlayerBar::UpdatePlayer(bool redraw) {}

void PlayerBar::UpdatePlayer_CheckImages(bool force) {}

void PlayerBar::DrawImageButtonBack(QWidget* button, Graphics& g) {}

void PlayerBar::MouseDrag_PlayerPosition() {}

void PlayerBar::HideVolumeMenu() {}

void PlayerBar::ToggleMessageOverlay() { w.frame().ToggleMessageOverlay(); }

void PlayerBar::OpenCMM(int x, int y) {}
