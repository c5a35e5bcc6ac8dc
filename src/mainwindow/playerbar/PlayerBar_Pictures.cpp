// The control bar's pictures and painting: the tinted glyphs of its buttons, built only when
// missing or stale and never inside a paint; the bar's cached gradient; the slice of it behind
// each control; the shade of the toggle buttons that are on; the volume panel's plate.
#include "bridge/GlobalModule_iTunes.h"
#include "controls/PlayerPosition.h"
#include "controls/cButtonBlack.h"
#include "controls/cDisplayCanvas.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/Preferences.h"
#include "core/RetinaSupport.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/Graphics.h"
#include "platform/Timer.h"
#include "platform/VarnoliteWindow.h"

namespace {

constexpr Color kWhite = Color::Rgb(255, 255, 255);
constexpr Color kDisabledGrey = Color::Rgb(158, 158, 158);
// The extra room on the left of the play glyph, so that play and pause sit alike in the button.
constexpr int kPlayGlyphLead = 40;

// A white border of `margin` pixels: the buttons draw their picture fitted into half the box, so
// a wider border draws the glyph smaller.
PicturePtr Framed(const PicturePtr& mask, int margin) {
  if (!mask) return nullptr;
  return margin > 0 ? ImagePlayEffectsLibrary::Frame(mask, margin, kWhite) : mask;
}

PicturePtr Tinted(const PicturePtr& mask, int margin) {
  return ColorScheme::GetThemeImageFromMask(Framed(mask, margin));
}

// The play glyph flush right in a picture 40 pixels wider than itself.
PicturePtr WidenedPlayGlyph() {
  const PicturePtr play = _x_ControlPlay::ControlPlay();
  if (!play) return nullptr;
  PicturePtr wide = GlobalModule::NewPictureSafe(play->Width() + kPlayGlyphLead, play->Height(), 32);
  if (!wide) return nullptr;
  Graphics& g = wide->Surface();
  g.DrawPicture(play, wide->Width() - play->Width(), 0);
  g.End();
  return wide;
}

PicturePtr VolumeMask(int band) {
  if (band == 0) return _x_LargeVolumeMute::LargeVolumeMute();
  if (band == 100) return _x_LargeVolume::LargeVolume();
  return _x_LargeVolumeHalf::LargeVolumeHalf();
}

}  // namespace

PicturePtr PlayerBar::RenderToolbarImage(const PicturePtr& mask, bool enabled) {
  if (!mask) return nullptr;
  PicturePtr p = GlobalModule::NewPictureSafe(mask->Width(), mask->Height(), 32);
  if (!p) return nullptr;
  Graphics& g = p->Surface();
  g.SetForeColor(enabled ? ColorScheme::Title : kDisabledGrey);
  g.FillRect(0, 0, p->Width(), p->Height());
  g.End();
  Graphics& m = p->Mask()->Surface();
  m.SetForeColor(kWhite);
  m.FillRect(0, 0, p->Width(), p->Height());
  m.DrawPicture(mask, 0, 0);
  m.End();
  return p;
}

void PlayerBar::UpdatePlayPauseIcon(bool redraw) {
  // While the bar is hidden the position bar floats, not enabled, and would read as "no seeking":
  // the picture is made by the check that follows the bar's return, when the position bar is back
  // in it.
  if (!OwnEnabled(cPlaybackControls())) {
    btnPausePlay()->SetIcon(nullptr);
    return;
  }
  PicturePtr icon;
  if (peers.Track().isPlaying) {
    icon = cPlayer()->AllowPositionChange() ? Tinted(_x_ControlPause::ControlPause(), 6)
                                            : Tinted(_x_ControlStop::ControlStop(), 0);
  } else {
    icon = Tinted(WidenedPlayGlyph(), 6);
  }
  btnPausePlay()->SetIcon(icon);
  if (redraw) btnPausePlay()->Redraw();
}

void PlayerBar::UpdatePlayer_CheckImages(bool redraw) {
  QList<QWidget*> built;
  if (!btnBack()->Icon()) {
    btnBack()->SetIcon(Tinted(_x_ControlRR::ControlRR(), 0));
    built << btnBack();
  }
  // Redrawn by the icon's own builder when asked.
  if (!btnPausePlay()->Icon()) UpdatePlayPauseIcon(redraw);
  if (!btnNext()->Icon()) {
    btnNext()->SetIcon(Tinted(_x_ControlFF::ControlFF(), 0));
    built << btnNext();
  }
  if (!cContextualMenu()->Image()) {
    cContextualMenu()->SetImage(Tinted(_x_LargeGearSimple::LargeGearSimple(), 0));
    built << cContextualMenu();
  }
  // The other buttons get their pictures only while they are shown (their own flag: a button of a
  // hidden bar still counts as shown).
  CheckVolumePicture(built);
  cImageButton* shuffle = cShuffleButton();
  if (!shuffle->isHidden() && shuffle->ImageNeedsUpdate()) {
    shuffle->SetImage(RenderToolbarImage(Framed(_x_ButtonShuffle::ButtonShuffle(), 2), OwnEnabled(shuffle)));
    built << shuffle;
  }
  cImageButton* loop = cLoopButton();
  if (!loop->isHidden() && loop->ImageNeedsUpdate()) {
    const PicturePtr mask = iLoopMode == 2 ? _x_ButtonLoopOne::ButtonLoopOne() : _x_ButtonLoop::ButtonLoop();
    loop->SetImage(RenderToolbarImage(Framed(mask, 1), OwnEnabled(loop)));
    built << loop;
  }
  const std::pair<cImageButton*, PicturePtr (*)()> plain[] = {
      {cBrowserButton(), [] { return Tinted(_x_LargeBrowser::LargeBrowser(), 0); }},
      // Drawn in the title colour even while disabled.
      {cInfoButton(), [] { return Tinted(_x_ButtonInfo::ButtonInfo(), 2); }},
      {cLinkMenu(), [] { return Tinted(_x_LargeShare::LargeShare(), 0); }},
      {cTunemarkMenu(), [] { return Tinted(_x_BrowserHeart::BrowserHeart(), 0); }},
      {cRecentMenu(), [] { return Tinted(_x_LargeClock::LargeClock(), 0); }},
  };
  for (const auto& [button, make] : plain) {
    if (button->isHidden() || button->Image()) continue;
    button->SetImage(make());
    built << button;
  }
  // A hidden window keeps the pictures for when it shows; nothing is redrawn meanwhile.
  if (!w.Window().isVisible()) return;
  for (QWidget* control : built) static_cast<cDisplayCanvas*>(control)->ReDraw();
}

// The volume button shows one of three bands of the player's volume; its picture is made anew
// only when the band changes or the picture was dropped.
void PlayerBar::CheckVolumePicture(QList<QWidget*>& built) {
  cImageButton* button = cVolumeButton();
  if (button->isHidden()) return;
  const int band = PlayerBarLogic::VolumeBand(cVolumeSlider()->Value());
  if (band != iVolumeButtonImage) {
    iVolumeButtonImage = band;
    button->SetImage(nullptr);
  }
  if (button->Image()) return;
  button->SetImage(RenderToolbarImage(Framed(VolumeMask(band), 5), OwnEnabled(button)));
  built << button;
}

void PlayerBar::tmrUpdatePlayer_CheckImages_Action(Timer* timer) {
  // Picture building waits while scrolling, resizing, dragging or the scale animation run.
  if (transitions.IsDoingAnimation()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  UpdatePlayer_CheckImages(true);
}

// ---- Backgrounds.

void PlayerBar::DrawImageButtonBack(QWidget* control, Graphics& g) {
  const PicturePtr& back = pPlaybackControlsBackdrop;
  const QRect bar = ControlDesign::WindowRect(cPlaybackControls(), w.Content());
  if (!back || bar.height() <= 0) return;
  const QRect place = ControlDesign::WindowRect(control, w.Content());
  // Taken by proportion, so the band fits at any pixel density.
  const int sourceTop = int(double(place.top() - bar.top()) / bar.height() * back->Height());
  const int sourceHeight = int(double(place.height()) / bar.height() * back->Height());
  const bool smooth = g.AntiAlias();
  g.SetAntiAlias(false);
  g.DrawPicture(back, 0, 0, g.Width(), g.Height(), 0, sourceTop, back->Width(), sourceHeight);
  g.SetAntiAlias(smooth);
}

// The backdrop slice, then black at 12 % over the painted rectangle when the button's state is on.
void PlayerBar::PaintShadedBack(QWidget* button, Graphics& g, bool shaded, int x, int y, int width, int height) {
  DrawImageButtonBack(button, g);
  if (!shaded) return;
  FillRectPlusModule::FillRectPlusSetup(Color::Rgb(0, 0, 0), 0.12);
  FillRectPlusModule::FillRectPlus(g, x, y, width, height);
}

void PlayerBar::cPlaybackControls_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {
  const int m = RetinaSupport::GetRetinaMultiple(g);
  PicturePtr& back = pPlaybackControlsBackdrop;
  if (!back || back->Height() != m * g.Height()) {
    back = ColorScheme::GetBarBack(m * g.Height());
    // The light bar gets a top edge one device pixel thick.
    if (back && !ColorScheme::ThemeIsDark) back->SetPixel(0, 0, Color::FromHex(0xBCBCBC));
  }
  if (!back) return;
  // One column stretched across: nothing to smooth, and smoothing a 1-pixel source is slow.
  const bool smooth = g.AntiAlias();
  g.SetAntiAlias(false);
  g.DrawPicture(back, 0, 0, g.Width(), g.Height(), 0, 0, back->Width(), back->Height());
  g.SetAntiAlias(smooth);
}

bool PlayerBar::cPlaybackControls_MouseDown(Canvas* control, int x, int y) { return false; }

void PlayerBar::btnBack_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::btnPausePlay_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::btnNext_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cVolumeButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cLinkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cTunemarkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cRecentMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  DrawImageButtonBack(control, g);
}

void PlayerBar::cBrowserButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                               int height) {
  PaintShadedBack(control, g, GlobalModule::BrowserOpen, x, y, width, height);
}

void PlayerBar::cInfoButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  PaintShadedBack(control, g, Preferences::ShowInfo, x, y, width, height);
}

// A disabled toggle never shows its shade, whatever the mode.
void PlayerBar::cShuffleButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                               int height) {
  PaintShadedBack(control, g, control->isEnabled() && bShuffleMode, x, y, width, height);
}

void PlayerBar::cLoopButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
  PaintShadedBack(control, g, control->isEnabled() && iLoopMode != 0, x, y, width, height);
}

void PlayerBar::cGeniusButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height) {
}

// In the bar the button shows the bar's gradient; taken out of a hidden bar (kiosk mode) it
// stands on a plate of its own.
void PlayerBar::cContextualMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width,
                                                int height) {
  if (cPlaybackControls()->isEnabled()) {
    DrawImageButtonBack(control, g);
    return;
  }
  g.SetForeColor(ColorScheme::Background);
  g.FillRect(x, y, width, height);
  const int dx = int(g.Width() * 0.05);
  const int dy = int(g.Height() * 0.05);
  const int r = int((g.Width() + g.Height()) * 0.05);
  g.SetForeColor(ColorScheme::SubTitle2);
  g.FillRoundRect(x + dx, y + dy, width - 2 * dx, height - 2 * dy, r, r);
}

void PlayerBar::cPlayer_PaintBackground(PlayerPosition* control, Graphics& g) {
  if (cPlaybackControls()->isVisible()) DrawImageButtonBack(control, g);
}

// The volume panel: only its top corners show rounded, the lower ones fall below the canvas.
void PlayerBar::cVolumeContainer_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {
  const int grey = ColorScheme::ThemeIsDark ? 63 : 221;
  const int r = int((g.Width() + g.Height()) * 0.05);
  g.SetForeColor(Color::Rgb(grey, grey, grey, 7));
  g.FillRoundRect(0, 0, g.Width(), g.Height() + r, r, r);
}
