// The control bar's layout pass: BarLayout decides the places, this file gathers what it needs
// from the window and the settings and applies the result to the controls.
#include "bridge/GlobalModule_iTunes.h"
#include "controls/PlayerPosition.h"
#include "controls/cButtonBlack.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/playerbar/BarLayout.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/Timer.h"

namespace {

void SetShown(QWidget* control, bool shown) {
  if (control->isHidden() == shown) control->setVisible(shown);
}

// Moves a control into another container, keeping its place in the window and its own
// visibility flag (a change of parent hides a widget).
void MoveInto(QWidget* control, QWidget* container, QWidget* window) {
  if (control->parentWidget() == container) return;
  const QRect where = ControlDesign::WindowRect(control, window);
  const bool shown = !control->isHidden();
  control->setParent(container);
  ControlDesign::PlaceInWindowCoordinates(control, window, where);
  control->setVisible(shown);
}

}  // namespace

bool PlayerBar::OwnEnabled(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

BarLayout::Input PlayerBar::BarInput() const {
  BarLayout::Input in;
  const auto& frame = framePart.Layout();
  in.myWidth = int(frame.myWidth);
  in.myHeight = int(frame.myHeight);
  in.uiScale = Preferences::UIScale;
  in.showAutoHideItems = frame.bShowAutoHideItems;
  in.showPosition = Preferences::ShowPosition;
  in.alwaysShowTime = Preferences::AlwaysShowTime;
  in.kioskMode = ShellState::KioskMode;
  in.kioskAllowControl = Preferences::KioskAllowControl;
  in.kioskHasBrowser = Preferences::KioskHasBrowser;
  in.kioskAllowInfo = Preferences::KioskAllowInfo;
  in.viewShuffleLoop = Preferences::ViewShuffleLoop;
  in.viewBrowser = Preferences::ViewBrowser;
  in.viewInfo = Preferences::ViewInfo;
  in.viewLinks = Preferences::ViewLinks;
  in.viewTunemarks = Preferences::ViewTunemarks;
  in.viewRecent = Preferences::ViewRecent;
  in.displayFullscreen = GlobalModule::DisplayFullscreen();
  in.viewWidth = peers.ViewSize().width();
  const QRect container = ControlDesign::WindowRect(cVolumeContainer(), w.Content());
  in.volumeContainerLeft = container.left();
  in.volumeContainerWidth = container.width();
  return in;
}

void PlayerBar::UpdatePlayer(bool redraw) {
  Canvas* bar = cPlaybackControls();
  const BarLayout::Input in = BarInput();
  const BarLayout::Result out = BarLayout::Compute(in);
  // A hidden bar about to come back shows the present position at once.
  if (out.show && !OwnEnabled(bar)) peers.UpdatePlayerPosition(false, true);
  const bool open = GlobalModule::iTunesIsOpen();
  peers.SetWindowRect(bar, out.bar);

  cImageButton* menu = cContextualMenu();
  if (out.menuButtonOutOfBar) MoveInto(menu, w.Content(), w.Content());
  peers.SetWindowRect(menu, out.menuButton.rect);
  SetShown(menu, out.menuButton.visible);

  if (out.volumePlaced) ApplyVolumeButton(out, open);
  if (out.optionalPlaced) ApplyOptionalButtons(out);
  if (out.transportPlaced) ApplyTransport(out);
  ApplyPlayer(out);

  peers.UpdatePlayerPositionTimer();
  if (out.show != OwnEnabled(bar)) {
    bar->setVisible(out.show);
    bar->setEnabled(out.show);
  }
  if (bar->isHidden()) HideVolumeMenu();
  FitViewToBar();
  // One picture check after the last of a run of layouts.
  tmrUpdatePlayer_CheckImages()->SetMode(Timer::ModeOff);
  tmrUpdatePlayer_CheckImages()->SetMode(Timer::ModeSingle);
}

void PlayerBar::ApplyVolumeButton(const BarLayout::Result& out, bool open) {
  cImageButton* button = cVolumeButton();
  if (!out.controlsAllowed) {
    SetShown(button, false);
    HideVolumeMenu();
    return;
  }
  peers.SetWindowRect(button, out.volume.rect);
  if (OwnEnabled(button) != open) {
    button->setEnabled(open);
    // Drawn anew in the colour of its state by the next picture check.
    button->SetImage(nullptr);
  }
  SetShown(button, true);
  cScalingSlider* slider = cVolumeSlider();
  const QRect now = ControlDesign::WindowRect(slider, w.Content());
  peers.SetWindowRect(slider, QRect(out.sliderLeft, now.top(), out.sliderWidth, now.height()));
}

void PlayerBar::ApplyOptionalButtons(const BarLayout::Result& out) {
  cImageButton* const buttons[BarLayout::kOptionalCount] = {
      cShuffleButton(), cLoopButton(), cBrowserButton(), cInfoButton(), cLinkMenu(), cTunemarkMenu(), cRecentMenu()};
  for (int i = 0; i < BarLayout::kOptionalCount; ++i) {
    const BarLayout::Place& place = out.optional[i];
    if (!place.visible) {
      SetShown(buttons[i], false);
      continue;
    }
    peers.SetWindowRect(buttons[i], place.rect);
    SetShown(buttons[i], true);
    if (i == BarLayout::kShuffle || i == BarLayout::kLoop) {
      // Shuffle and repeat mean nothing without a player and a track.
      const bool enabled = GlobalModule::iTunesIsOpen() && !peers.DisplayingNoTrack();
      if (OwnEnabled(buttons[i]) != enabled) {
        buttons[i]->setEnabled(enabled);
        buttons[i]->SetImageNeedsUpdate();
      }
    }
  }
  SetShown(cGeniusButton(), false);
}

void PlayerBar::ApplyTransport(const BarLayout::Result& out) {
  const std::pair<cButtonBlack*, const BarLayout::Place*> transport[] = {
      {btnBack(), &out.back}, {btnPausePlay(), &out.pausePlay}, {btnNext(), &out.next}};
  for (const auto& [button, place] : transport) {
    if (out.controlsAllowed) peers.SetWindowRect(button, place->rect);
    SetShown(button, out.controlsAllowed);
  }
}

void PlayerBar::ApplyPlayer(const BarLayout::Result& out) {
  PlayerPosition* player = cPlayer();
  if (out.player == BarLayout::PlayerMode::Unchanged) return;
  const bool docked = out.player == BarLayout::PlayerMode::Docked;
  // The floating bar has no parent, so it does not hide with the bar; its disabled state tells
  // its own painting that it floats.
  player->setEnabled(docked);
  MoveInto(player, docked ? static_cast<QWidget*>(cPlaybackControls()) : w.Content(), w.Content());
  peers.SetWindowRect(player, out.playerPlace.rect);
  SetShown(player, out.playerPlace.visible);
  if (!docked) player->raise();
}

// The transition canvas ends on the bar (or on the floating position bar) unless a pane lies
// under the view.
void PlayerBar::FitViewToBar() {
  const bool playerAlone = cPlayer()->parentWidget() == w.Content();
  const bool fit = BarLayout::FitsViewToBar(OwnEnabled(cPlaybackControls()), playerAlone, GlobalModule::BrowserOpen,
                                            Preferences::ShowInfo, peers.BrowserOrientation());
  if (!fit) {
    peers.FitViewTo(-1);
    return;
  }
  peers.FitViewTo(playerAlone ? ControlDesign::WindowRect(cPlayer(), w.Content()).top()
                              : ControlDesign::WindowRect(cPlaybackControls(), w.Content()).top());
}
