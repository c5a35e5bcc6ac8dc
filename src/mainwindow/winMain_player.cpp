// The main window's player bar, bezel, rating and volume: the handlers of their events.
#include <QGuiApplication>

#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/winMain.h"
#include "platform/Graphics.h"

namespace {

// The button handlers get no event to read modifiers from, so the keyboard is asked directly.
// queryKeyboardModifiers reads the keys as they are now, while keyboardModifiers would give the
// state as of the last event Qt processed.
bool ShiftKeyDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

// Any button counts, not just the left one. Qt updates this state as it works through its mouse
// events, so it reads as released once the release event has been taken up.
bool MouseButtonDown() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

}  // namespace

// ---- The window's mouse and keys.

bool winMain::Event_MouseDown(int x, int y) { return false; }

// The answer is HandleKeyDown's own, so that method alone decides what the caller is told about
// the key.
bool winMain::Event_KeyDown(const QString& key) { return HandleKeyDown(key); }

// ---- Bezel and progress.

void winMain::tmrBezelHide_Action(Timer* timer) { ShowBezel(0, -1); }

void winMain::cBezel_Paint(cDisplayCanvas* control, Graphics& g, int x, int y, int width, int height) {}

// The tick behind the moving bar of a busy player. It repeats for as long as Progress is -1, and
// the first tick that finds a real value switches the timer off. tmrUpdatePlayerProgress_Action
// starts it.
void winMain::tmrDownloadProgress_Action(Timer* timer) {
  // This leaves the timer's mode alone: a player inside a parent skips its redraws while the
  // control bar is disabled, and they resume at the first tick after the bar is enabled again.
  if (!cPlaybackControls()->isEnabled() && cPlayer()->parentWidget()) return;
  if (cPlayer()->Progress == -1) {
    cPlayer()->Redraw();
  } else {
    timer->SetMode(Timer::ModeOff);
  }
}

// The second half of SetProgress, which stores the value in newPlayerProgress and arms this timer
// for a single shot after 10 ms. Values set before the shot overwrite one another: with the bar at
// 0, setting 0.3 and then 0.5 in that time shows only 0.5.
void winMain::tmrUpdatePlayerProgress_Action(Timer* timer) {
  // The value has to be in place before the repaint, which draws from it, and before the download
  // timer runs, whose tick switches itself off unless it finds -1 here.
  cPlayer()->Progress = newPlayerProgress;
  // A player without a parent is painted whatever the control bar does; one inside a parent is
  // painted only while the bar shows. repaint draws at once, where update would queue the drawing.
  if (!cPlayer()->parentWidget() || cPlaybackControls()->isVisible()) cPlayer()->repaint();
  // While busy without a measure the bar keeps moving on its own.
  if (newPlayerProgress == -1) {
    // The mode is set only when it differs, so a run of busy updates leaves an already repeating
    // timer as it is.
    if (tmrDownloadProgress()->Mode() != Timer::ModeMultiple) tmrDownloadProgress()->SetMode(Timer::ModeMultiple);
  } else {
    tmrDownloadProgress()->SetMode(Timer::ModeOff);
  }
}

// ---- Rating.

bool winMain::cRating_MouseDown(RateControl* control, int x, int y) { return false; }

void winMain::cRating_Changed(RateControl* control) {
  // During a drag the rating is sent once the button is up.
  if (!MouseButtonDown()) SetRating(control->Rating);
}

// Any one of the three grounds is enough. The last needs a track kind of exactly 1, so it fails
// once CheckID_Step2 has set the kind to 0, as it does for a playing status with neither track id
// nor index.
bool winMain::cRating_AllowChange(RateControl* control) {
  return CanRate() || isRadioParadise() || (iTrackKind == 1 && queRatingCalculated);
}

// The cursor is set at each entry, the arrow included, so a hand left from an earlier entry does
// not stay.
void winMain::cRating_MouseEnter(RateControl* control) {
  control->setCursor(isRadioParadise() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The control never raises it.
void winMain::cRating_NeedsRedraw(RateControl* control) {
  RenderRect(control->x(), control->y(), control->width(), control->height());
}

void winMain::cRating_PaintBackground(RateControl* control, Graphics& g) {}

// ---- The control bar.

bool winMain::cPlaybackControls_MouseDown(Canvas* control, int x, int y) { return false; }

void winMain::cPlaybackControls_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

// Shift adds two to the code: 4 becomes 6 here, and 3 becomes 5 in btnNext_Action. The key is read
// when the action runs, not when the button went down.
void winMain::btnBack_Action(cButtonBlack* control) { SendAction(ShiftKeyDown() ? 6 : 4); }

// The rectangle passed in is not used. The shared helper gets the button itself, so a change to
// DrawImageButtonBack reaches every control whose background handler calls it.
void winMain::btnBack_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

// The same code goes out whether or not isPlaying is set; the choice between playing and pausing
// is not made here.
void winMain::btnPausePlay_Action(cButtonBlack* control) { SendAction(0); }

void winMain::btnPausePlay_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void winMain::btnNext_Action(cButtonBlack* control) { SendAction(ShiftKeyDown() ? 5 : 3); }

void winMain::btnNext_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void winMain::cContextualMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                              int height) {}

// The menu buttons act on the press.
void winMain::cContextualMenu_Open(cImageButton* control) { control->HasMenu = true; }

// OpenCMM is given screen coordinates. With Content's origin at (100, 50) on the screen and a
// button of 30 by 24 at (20, 300) within it, the button's corner lands at (120, 350): the menu
// opens at (150, 350) in full screen and at (120, 374) otherwise.
void winMain::cContextualMenu_Action(cImageButton* control) {
  // Beside the button in full screen, below it otherwise.
  const QRect button = ControlDesign::WindowRect(control, Content()).translated(Content()->mapToGlobal(QPoint()));
  if (GlobalModule::DisplayFullscreen()) {
    // Left plus width is used because QRect's right() is one pixel less, the last column inside
    // the rectangle; bottom() is short by one row in the same way.
    OpenCMM(button.left() + button.width(), button.top());
  } else {
    OpenCMM(button.left(), button.top() + button.height());
  }
}

void winMain::cLinkMenu_Open(cImageButton* control) { control->HasMenu = true; }

void winMain::cLinkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void winMain::cVolumeButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {
  DrawImageButtonBack(control, g);
}

// The volume button stays pressed while its drop-down is open.
void winMain::cVolumeButton_Open(cImageButton* control) {
  control->ManualSwitchPressed = true;
  control->HasMenu = true;
}

bool winMain::cVolumeButton_MouseDown(cImageButton* control, int x, int y) { return true; }

void winMain::cBrowserButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                             int height) {}

void winMain::cBrowserButton_Action(cImageButton* control) { ToggleBrowser(true); }

void winMain::cShuffleButton_Open(cImageButton* control) { control->ManualSwitchPressed = false; }

void winMain::cShuffleButton_Action(cImageButton* control) {}

void winMain::cShuffleButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                             int height) {}

// Repeat steps off, all, one, off.
void winMain::cLoopButton_Action(cImageButton* control) { SetLoopMode(iLoopMode + 1 > 2 ? 0 : iLoopMode + 1); }

void winMain::cLoopButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {}

void winMain::cTunemarkMenu_Open(cImageButton* control) { control->HasMenu = true; }

void winMain::cTunemarkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {
  DrawImageButtonBack(control, g);
}

void winMain::cRecentMenu_Open(cImageButton* control) { control->HasMenu = true; }

void winMain::cRecentMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

// The preference is copied when the control opens, so this handler does not carry a later change
// of it to the control.
void winMain::cPlayer_Open(PlayerPosition* control) {
  control->AlternateAppearance = true;
  control->DurationAsRemaining = Preferences::ShowDurationAsRemains;
}

bool winMain::cPlayer_MouseDown(PlayerPosition* control, int x, int y) { return false; }

// A player without a parent can be repainted while the control bar is hidden, and its background
// is then left undrawn.
void winMain::cPlayer_PaintBackground(PlayerPosition* control, Graphics& g) {
  if (cPlaybackControls()->isVisible()) DrawImageButtonBack(control, g);
}

void winMain::cInfoButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {}

void winMain::cInfoButton_Action(cImageButton* control) { ToggleInfo(QString(), false, true); }

void winMain::cGeniusButton_Action(cImageButton* control) {}

void winMain::cGeniusButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                            int height) {}

// ---- Message strip.

void winMain::cMessage_Open(MessageOverlay* control) {
  control->Message = QStringLiteral("iTunes needs your attention.");
  control->ActionText = QStringLiteral("Switch to iTunes");
  control->ActionTextShort = QStringLiteral("iTunes");
}

void winMain::cMessage_Action(MessageOverlay* control, bool closeButton) {}

void winMain::cMessage_PaintBackground(MessageOverlay* control, Graphics& g) {}

// ---- Player bar pictures.

void winMain::tmrUpdatePlayer_CheckImages_Action(Timer* timer) {
  // While the window is resizing or in its scale animation, the check is put off by arming one
  // more shot, again and again until the animation ends. Without the early return the pictures
  // would be checked in the middle of it.
  if (isDoingAnimation()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  UpdatePlayer_CheckImages(true);
}

// ---- Volume and AirPlay.

void winMain::cVolumeContainer_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void winMain::cVolumeSlider_ValueChanged(cScalingSlider* control) {}

bool winMain::cnvAirPlayMenuBackClick_MouseDown(Canvas* control, int x, int y) { return true; }

void winMain::cnvAirPlayMenuBackClick_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void winMain::airplayMenuContainer1_Resized(airplayMenuContainer* control) { AlignAirPlayMenu(); }

// ---- Methods.

void winMain::AlignAirPlayMenu() {}

void winMain::SendAction(qint64 action) {}

void winMain::UpdatePlaylistInfo() {}

void winMain::UpdatePlayer(bool redraw) {}

void winMain::ToggleMenu() {}

bool winMain::HandleKeyDown(const QString& key) { return false; }

void winMain::ShowBezel(qint64 kind, double value) {}

void winMain::ShowBezel(const PicturePtr& picture) {}

void winMain::SetRating(qint64 rating) {}

bool winMain::CanRate() { return false; }

void winMain::SetLoopMode(qint64 mode) {}

void winMain::UpdatePlayer_CheckImages(bool force) {}

void winMain::DrawImageButtonBack(QWidget* button, Graphics& g) {}

void winMain::MouseDrag_PlayerPosition() {}

void winMain::MouseDrag_Rating() {}

void winMain::HideVolumeMenu() {}

void winMain::ToggleMessageOverlay() {}

void winMain::OpenCMM(int x, int y) {}
