// What the other parts ask of the bar, since only the bar writes its controls: the track's
// position, length and download progress on the position bar, the play state, the player's volume,
// the track's rating and the stars drawn onto a transition's face, the message strip, fast drawing
// while the window changes size, a new colour scheme, and the auto-hiding stars.
#include <algorithm>

#include "controls/MessageOverlay.h"
#include "controls/PlayerPosition.h"
#include "controls/RateControl.h"
#include "controls/cButtonBlack.h"
#include "controls/cDisplayCanvas.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "core/GlobalModule_Menus.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Timer.h"

namespace {

// Draws a control over the whole of a picture of its own size, which then goes into the face at
// the control's place: the control lays itself out on the surface it is given.
void DrawControlAt(cDisplayCanvas* control, Graphics& face, int x, int y, int m) {
  PicturePtr part = Picture::CreateAlpha(control->width() * m, control->height() * m);
  if (!part) return;
  part->SetPixelRatio(m);
  control->Draw(part->Surface(), -1, -1, -1, -1);
  part->Surface().End();
  face.DrawPicture(part, x, y);
}

}  // namespace

// Each subscription ends with the bar (newsContext_), whichever of the bar and the news goes first.
void PlayerBar::Follow(PlayerNews& news) {
  QObject::connect(&news, &PlayerNews::StateReported, &newsContext_,
                   [this](qint64 kind) { ShowBezelUnlessShown(kind); });
  QObject::connect(&news, &PlayerNews::VolumeReported, &newsContext_,
                   [this](qint64 volume) { ShowPlayerVolume(volume); });
  QObject::connect(&news, &PlayerNews::PlayStateChanged, &newsContext_, [this] { PlayStateChanged(); });
  QObject::connect(&news, &PlayerNews::PlaylistChanged, &newsContext_, [this] { UpdatePlaylistInfo(); });
  QObject::connect(&news, &PlayerNews::PositionChanged, &newsContext_,
                   [this](const PositionUpdate& update) { PositionChanged(update); });
  QObject::connect(&news, &PlayerNews::TrackHandedOver, &newsContext_,
                   [this](double rating, bool calculated) { ShowTrackRating(rating, calculated); });
}

double PlayerBar::Position() const { return cPlayer()->Position; }

double PlayerBar::Duration() const { return cPlayer()->Duration; }

bool PlayerBar::PositionChangeAllowed() const { return cPlayer()->AllowPositionChange(); }

void PlayerBar::PositionChanged(const PositionUpdate& update) {
  PlayerPosition* bar = cPlayer();
  if (update.position) bar->Position = *update.position;
  if (update.duration) bar->Duration = *update.duration;
  if (update.allowChange) bar->bAllowPositionChange = *update.allowChange;
  switch (update.redraw) {
    case PositionUpdate::Redraw::None:
      break;
    case PositionUpdate::Redraw::Now:
      bar->Redraw();
      break;
    case PositionUpdate::Redraw::WhenChanged:
      bar->RedrawWhenChanged(false);
      break;
    case PositionUpdate::Redraw::WhenChangedPaintNow:
      bar->RedrawWhenChanged(true);
      break;
  }
}

void PlayerBar::ShowBezelUnlessShown(qint64 kind) {
  if (kind != iBezelKind && kind != iBezelKindPrevious) ShowBezel(kind, -1);
}

PositionBarView PlayerBar::PositionBar() const {
  return {Duration(), PositionChangeAllowed(), PositionShown(), PositionFollowsPlayer()};
}

bool PlayerBar::PositionShown() const { return cPlayer()->isVisible() || cPlaybackControls()->isVisible(); }

// The position bar moves with the player while the bar is enabled, or while it floats alone (no
// parent yet counts as alone).
bool PlayerBar::PositionFollowsPlayer() const { return cPlaybackControls()->isEnabled() || !cPlayer()->parentWidget(); }

// A value still waiting for its tick is the one that will show.
double PlayerBar::ProgressShown() const {
  return tmrUpdatePlayerProgress()->IsRunning() ? peers.Track().newPlayerProgress : cPlayer()->Progress;
}

void PlayerBar::ShowProgressSoon() {
  tmrUpdatePlayerProgress()->SetPeriod(10);
  tmrUpdatePlayerProgress()->SetMode(Timer::ModeSingle);
}

// The old picture goes in every case: while the bar is hidden the picture check that brings the
// bar back makes the new one.
void PlayerBar::PlayStateChanged() {
  btnPausePlay()->SetIcon(nullptr);
  if (cPlaybackControls()->isEnabled()) UpdatePlayPauseIcon(true);
}

// The player's volume onto the slider, without the slider sending it back to the player; not while
// the user has the slider open.
void PlayerBar::ShowPlayerVolume(qint64 volume) {
  if (volume == -1 || cVolumeContainer()->isVisible()) return;
  const int target = int(100 - volume);
  cScalingSlider* slider = cVolumeSlider();
  if (slider->Value() == target) return;
  slider->setEnabled(false);
  slider->SetValue(target);
  UpdatePlayer_CheckImages(true);
}

void PlayerBar::FitMessageHeight() { cMessage()->UpdateHeight(); }

void PlayerBar::ShowTrackRating(double rating, bool calculated) {
  RateControl* stars = cRating();
  stars->SetRatingIsCalculated(calculated);
  // A rating read from a stream's text may be anything: the control takes 0 to 100.
  stars->Rating = int(std::clamp(rating, 0.0, 100.0));
  stars->update();
  UpdateRatingMenuToControl();
}

void PlayerBar::SetFastResize(bool fast) { cRating()->FastResize = fast; }

// Every picture of the bar drawn in the old colours goes; the picture check makes them again.
void PlayerBar::ColorSchemeChanged() {
  cRating()->ClearCache();
  cPlayer()->ClearCaches();
  ClearBackdrop();
  for (cButtonBlack* button : {btnBack(), btnNext(), btnPausePlay()}) button->SetIcon(nullptr);
  for (cImageButton* button : {cContextualMenu(), cVolumeButton(), cShuffleButton(), cLoopButton(), cRecentMenu(),
                               cTunemarkMenu(), cLinkMenu(), cInfoButton(), cBrowserButton()}) {
    button->SetImage(nullptr);
  }
}

bool PlayerBar::BarEnabled() const { return cPlaybackControls()->isEnabled(); }

void PlayerBar::UpdateRatingShown() { cRating()->setVisible(RatingVisible()); }

bool PlayerBar::VolumeMenuOpen() const { return cVolumeButton()->Pressed; }

void PlayerBar::RedrawBrowserButton() { cBrowserButton()->ReDraw(); }

void PlayerBar::DrawRatingOnto(Graphics& face, int viewTop, int multiple) {
  RateControl* rating = cRating();
  if (rating->isHidden() || !GlobalModule::WithinRect(rating, 0, 0, face.Width(), face.Height())) return;
  DrawControlAt(rating, face, rating->x(), rating->y() - viewTop, multiple);
}
