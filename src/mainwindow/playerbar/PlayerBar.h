#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

#include "controls/BarControlDelegate.h"
#include "mainwindow/playerbar/BarLayout.h"
#include "mainwindow/playerbar/PlayerBarControls.h"
#include "mainwindow/playerbar/PlayerBarPeers.h"
#include "mainwindow/playerbar/PlayerBarState.h"
#include "mainwindow/shared/FrameForPeers.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/TransitionsForPeers.h"

class Canvas;
class QAction;
class QMenu;
class QPoint;
class Graphics;
class MessageOverlay;
class PlayerPosition;
class QWidget;
class RateControl;
class Timer;
class airplayMenuContainer;
class cButtonBlack;
class cDisplayCanvas;
class cImageButton;
class cScalingSlider;
class PlayerNews;
class WindowServices;
struct PartTestAccess;

// The main window's player bar, bezel, rating, volume and keys: the handlers of their events. It
// answers what the bar's buttons ask of the window. The window hands it its own controls
// (PlayerBarControls), what it uses of the window (WindowServices) and what it reads of the other
// parts (PlayerBarPeers).
class PlayerBar : private PlayerBarState, public BarControlDelegate {
 public:
  using State = PlayerBarState;
  PlayerBar(WindowServices& window, PlayerBarPeers& peers, FrameForPeers& framePart, TransitionsForPeers& transitions)
      : w(window), peers(peers), framePart(framePart), transitions(transitions) {}
  // The window hands the part its own controls once it has built them.
  void TakeControls(const PlayerBarControls& controls) { controls_ = controls; }
  const State& state() const { return *this; }
  // The bar follows the player's news that the now-playing part raises: the state's bezel, the
  // volume, the play state, the playlist, the position and the rating of the track handed over.
  void Follow(PlayerNews& news);

  // ---- What the bar's buttons ask.
  void ResetIdleTimer() override;
  bool IsDoingAnimation() const override;

  // The window opens: the bezel starts at its first kind.
  void Open();
  bool Event_MouseDown(int x, int y);
  bool Event_KeyDown(const QString& key);

  // ---- Control events.
  void tmrBezelHide_Action(Timer* timer);
  void cBezel_Paint(cDisplayCanvas* control, Graphics& g, int x, int y, int width, int height);
  void tmrDownloadProgress_Action(Timer* timer);
  bool cRating_MouseDown(RateControl* control, int x, int y);
  void cRating_Changed(RateControl* control);
  bool cRating_AllowChange(RateControl* control);
  void cRating_MouseEnter(RateControl* control);
  void cRating_NeedsRedraw(RateControl* control);
  void cRating_PaintBackground(RateControl* control, Graphics& g);
  bool cPlaybackControls_MouseDown(Canvas* control, int x, int y);
  void cPlaybackControls_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void btnBack_Action(cButtonBlack* control);
  void btnBack_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void btnPausePlay_Action(cButtonBlack* control);
  void btnPausePlay_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void btnNext_Action(cButtonBlack* control);
  void btnNext_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void cContextualMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cContextualMenu_Open(cImageButton* control);
  void cContextualMenu_Action(cImageButton* control);
  void cLinkMenu_Open(cImageButton* control);
  void cLinkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cVolumeButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cVolumeButton_Open(cImageButton* control);
  bool cVolumeButton_MouseDown(cImageButton* control, int x, int y);
  void cBrowserButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cBrowserButton_Action(cImageButton* control);
  void cShuffleButton_Open(cImageButton* control);
  void cShuffleButton_Action(cImageButton* control);
  void cShuffleButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cLoopButton_Action(cImageButton* control);
  void cLoopButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cTunemarkMenu_Open(cImageButton* control);
  void cTunemarkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cRecentMenu_Open(cImageButton* control);
  void cRecentMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cPlayer_Open(PlayerPosition* control);
  bool cPlayer_MouseDown(PlayerPosition* control, int x, int y);
  void cPlayer_PaintBackground(PlayerPosition* control, Graphics& g);
  void cInfoButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cInfoButton_Action(cImageButton* control);
  void cGeniusButton_Action(cImageButton* control);
  void cGeniusButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cMessage_Open(MessageOverlay* control);
  void cMessage_Action(MessageOverlay* control, bool closeButton);
  void cMessage_PaintBackground(MessageOverlay* control, Graphics& g);
  void tmrUpdatePlayer_CheckImages_Action(Timer* timer);
  void tmrUpdatePlayerProgress_Action(Timer* timer);
  void cVolumeContainer_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void cVolumeSlider_ValueChanged(cScalingSlider* control);
  bool cnvAirPlayMenuBackClick_MouseDown(Canvas* control, int x, int y);
  void cnvAirPlayMenuBackClick_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void airplayMenuContainer1_Resized(airplayMenuContainer* control);

  // ---- Methods.
  void AlignAirPlayMenu();
  // Sends a player action (0 play/pause, 3 next, 4 previous, 5 and 6 move within the track, 7 and
  // 8 volume): the kiosk and access gates, a bezel at once, then what the reply says.
  void SendAction(qint64 action);
  // The same without the kiosk password gate: for the program's own action when kiosk mode starts
  // its playlist, which no visitor gave and nobody may be there to answer a password prompt.
  void SendActionUngated(qint64 action);
  // The repeat and shuffle state of the playing playlist.
  void UpdatePlaylistInfo();
  // Lays the player bar out again: sizes, which buttons show, the docked or floating position bar,
  // the bar shown or hidden, the view's height; the pictures follow 1 ms later.
  void UpdatePlayer(bool redraw);
  // What the layout is computed from, gathered from the window and the settings as they stand.
  BarLayout::Input BarInput() const;
  // Shows or hides the keyboard-shortcuts overlay.
  void ToggleMenu();
  // The window's key handling, also used by the backdrop windows; true when the key was used.
  bool HandleKeyDown(const QString& key);
  void ShowBezel(qint64 kind, double value);
  void ShowBezel(const PicturePtr& picture);
  // The bezel of a kind the player's state calls for, unless it shows now or showed last: a status
  // poll repeats the state it reported before.
  void ShowBezelUnlessShown(qint64 kind);
  // Writes a rating (0 to 100) of the current track to the player; a refusal shows a bezel and
  // puts the player's own rating back on the stars. The rating menu follows the stars.
  void SetRating(qint64 rating);
  void UpdateRatingMenuToControl();
  bool CanRate();
  // Whether the rating stars show now: auto-hide allows it, the track has a rating that means
  // something, the view is big enough, and the stars do not span the view's middle.
  bool RatingVisible();
  void SetLoopMode(qint64 mode);
  // Builds every missing or stale picture of the bar, then redraws the controls it built for
  // while the window shows. `redraw` is passed on to UpdatePlayPauseIcon.
  void UpdatePlayer_CheckImages(bool redraw);
  // The play/pause button's picture from the playing state: pause, stop (playing without
  // seeking), or play.
  void UpdatePlayPauseIcon(bool redraw);
  // The mask filled with the title colour, or with grey 158 for a disabled button; none for none.
  static PicturePtr RenderToolbarImage(const PicturePtr& mask, bool enabled);
  // Fills the pending track's count text ("3 of 12", "Single", "Stream", "--") by the setting.
  void GetTrackCountInfo();
  // Drops the bar's background picture; the bar's paint makes it again in the present colours.
  void ClearBackdrop() { pPlaybackControlsBackdrop = nullptr; }
  void DrawImageButtonBack(QWidget* button, Graphics& g);
  void MouseDrag_PlayerPosition();
  void MouseDrag_Rating();
  void HideVolumeMenu();
  // Whether the pointer now lies on the control, its four edges and the pixel past the right and
  // bottom edges included (window coordinates).
  bool MouseWithinControl(const QWidget* control) const;
  void ToggleMessageOverlay();
  // Pops the window's contextual menu up at a point on the screen; -1 on an axis stands for the
  // pointer's position on that axis.
  void OpenCMM(int x, int y);

  // ---- What the other parts ask the bar to show (PlayerBar_Asked.cpp).
  // The position bar: the track's position and length in seconds, and whether the user may move
  // it; PositionChangeAllowed also needs the bar enabled.
  double Position() const;
  double Duration() const;
  bool PositionChangeAllowed() const;
  // The track's position, length or seekability changed: the bar takes what the update carries.
  void PositionChanged(const PositionUpdate& update);
  PositionBarView PositionBar() const;
  // The position bar shows, with the bar or floating alone.
  bool PositionShown() const;
  // The position bar follows the player: the bar is enabled, or the position bar floats alone.
  bool PositionFollowsPlayer() const;
  // The download progress shown (or due at the next tick), and the track's new progress
  // (NowPlayingState::newPlayerProgress) shown at the next tick.
  double ProgressShown() const;
  void ShowProgressSoon();
  // The player started or stopped playing, or the track changed: the play button's picture again.
  void PlayStateChanged();
  // The player's volume (0 to 100; -1 unknown) onto the volume slider.
  void ShowPlayerVolume(qint64 volume);
  // The message strip takes the height its text needs at its new width.
  void FitMessageHeight();
  // The track's rating (0 to 100) onto the stars, `calculated` when the player did not give it;
  // the rating menu follows.
  void ShowTrackRating(double rating, bool calculated);
  // The rating stars draw fast (coarsely) while the window changes size.
  void SetFastResize(bool fast);
  // The colour scheme changed: every picture of the bar drawn in the old colours goes.
  void ColorSchemeChanged();
  // The bar is enabled (shown, not auto-hidden).
  bool BarEnabled() const;
  // The rating stars show or hide as RatingVisible says now.
  void UpdateRatingShown();
  bool VolumeMenuOpen() const;
  void RedrawBrowserButton();
  // The stars, where they show, drawn onto a face of the transitions (of the view's size, at the
  // pixel multiple; the view's top in window coordinates).
  void DrawRatingOnto(Graphics& face, int viewTop, int multiple);

  // Pops a menu up at a screen point and answers the chosen item, or null when the menu was
  // dismissed. Tests choose in the user's place.
  std::function<QAction*(QMenu& menu, const QPoint& at)> ExecMenu;

 private:
  // A control's own enabled flag: a button inside the hidden (disabled) bar keeps its own.
  static bool OwnEnabled(const QWidget* control);
  // The press being handled asks for a contextual menu (right button, or left with Super).
  static bool ContextualClickNow();
  void ApplyVolumeButton(const BarLayout::Result& out, bool open);
  void ApplyOptionalButtons(const BarLayout::Result& out);
  void ApplyTransport(const BarLayout::Result& out);
  void ApplyPlayer(const BarLayout::Result& out);
  void FitViewToBar();
  void CheckVolumePicture(QList<QWidget*>& built);
  void PaintShadedBack(QWidget* button, Graphics& g, bool shaded, int x, int y, int width, int height);
  void ShowAirPlayPanel();
  QAction* PopUp(QMenu& menu, const QPoint& at);
  // Builds the contextual menu and pops it up with its top-left corner where `topLeftFor` puts a
  // menu of its size; runs the chosen command.
  void PopUpCMM(const std::function<QPoint(const QSize& menuSize)>& topLeftFor);
  void RunMenuCommand(int command);
  void Quit();
  void OpenArtMenu();
  bool KioskAllowsAction();
  void ApplyActionReply(int code, const QString& message, bool volumeKnown);
  // The coroutines behind the actions: each asks the player in turn (PlayerActionQueue) and
  // applies the answer when it comes, unless the window has gone meanwhile.
  QCoro::Task<> RunAction(int code);
  QCoro::Task<> WriteRating(qint64 rating);
  QCoro::Task<> WriteLoopMode(qint64 mode);
  QCoro::Task<> WriteShuffle(bool on);
  QCoro::Task<> ReadPlaylistInfo();
  void ActOnKey(const QString& key);
  void RevealArtworkFile();
  void OpenStationPage();
  void cRating_Released(int x, int y);
  void RedrawModeButtons();
  // The part's own controls (the others' are asked of their parts).
  Timer* tmrBezelHide() const { return controls_.tmrBezelHide; }
  cDisplayCanvas* cBezel() const { return controls_.cBezel; }
  Timer* tmrDownloadProgress() const { return controls_.tmrDownloadProgress; }
  RateControl* cRating() const { return controls_.cRating; }
  Canvas* cPlaybackControls() const { return controls_.cPlaybackControls; }
  cButtonBlack* btnBack() const { return controls_.btnBack; }
  cButtonBlack* btnPausePlay() const { return controls_.btnPausePlay; }
  cButtonBlack* btnNext() const { return controls_.btnNext; }
  cImageButton* cContextualMenu() const { return controls_.cContextualMenu; }
  cImageButton* cLinkMenu() const { return controls_.cLinkMenu; }
  cImageButton* cVolumeButton() const { return controls_.cVolumeButton; }
  cImageButton* cBrowserButton() const { return controls_.cBrowserButton; }
  cImageButton* cShuffleButton() const { return controls_.cShuffleButton; }
  cImageButton* cLoopButton() const { return controls_.cLoopButton; }
  cImageButton* cTunemarkMenu() const { return controls_.cTunemarkMenu; }
  cImageButton* cRecentMenu() const { return controls_.cRecentMenu; }
  PlayerPosition* cPlayer() const { return controls_.cPlayer; }
  cImageButton* cInfoButton() const { return controls_.cInfoButton; }
  cImageButton* cGeniusButton() const { return controls_.cGeniusButton; }
  MessageOverlay* cMessage() const { return controls_.cMessage; }
  Timer* tmrUpdatePlayer_CheckImages() const { return controls_.tmrUpdatePlayer_CheckImages; }
  Timer* tmrUpdatePlayerProgress() const { return controls_.tmrUpdatePlayerProgress; }
  Canvas* cVolumeContainer() const { return controls_.cVolumeContainer; }
  cScalingSlider* cVolumeSlider() const { return controls_.cVolumeSlider; }
  Canvas* cnvAirPlayMenuBackClick() const { return controls_.cnvAirPlayMenuBackClick; }
  airplayMenuContainer* airplayMenuContainer1() const { return controls_.airplayMenuContainer1; }
  PlayerBarControls controls_;
  WindowServices& w;
  PlayerBarPeers& peers;
  FrameForPeers& framePart;
  TransitionsForPeers& transitions;
  // The context of the bar's subscriptions to the news: the last member, it goes first and takes
  // them with it, so a news raised after the bar has gone reaches nothing.
  QObject newsContext_;
  friend struct PartTestAccess;
};
