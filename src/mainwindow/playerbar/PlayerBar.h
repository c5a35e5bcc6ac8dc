#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include "mainwindow/playerbar/PlayerBarState.h"

class Canvas;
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
class winMain;
struct PartTestAccess;

// The main window's player bar, bezel, rating, volume and keys: the handlers of their events.
class PlayerBar : private PlayerBarState {
 public:
  using State = PlayerBarState;
  explicit PlayerBar(winMain& window) : w(window) {}
  const State& state() const { return *this; }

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
  // Lays the player bar out again.
  void UpdatePlayer(bool redraw);
  // Shows or hides the keyboard-shortcuts overlay.
  void ToggleMenu();
  // The window's key handling, also used by the backdrop windows; true when the key was used.
  bool HandleKeyDown(const QString& key);
  void ShowBezel(qint64 kind, double value);
  void ShowBezel(const PicturePtr& picture);
  // Writes a rating (0 to 100) of the current track to the player; a refusal shows a bezel and
  // puts the player's own rating back on the stars. The rating menu follows the stars.
  void SetRating(qint64 rating);
  void UpdateRatingMenuToControl();
  bool CanRate();
  // Whether the rating stars show now: auto-hide allows it, the track has a rating that means
  // something, the view is big enough, and the stars do not span the view's middle.
  bool RatingVisible();
  void SetLoopMode(qint64 mode);
  void UpdatePlayer_CheckImages(bool force);
  // Drops the bar's background picture; the bar's paint makes it again in the present colours.
  void ClearBackdrop() { pPlaybackControlsBackdrop = nullptr; }
  void DrawImageButtonBack(QWidget* button, Graphics& g);
  void MouseDrag_PlayerPosition();
  void MouseDrag_Rating();
  void HideVolumeMenu();
  void ToggleMessageOverlay();
  // Pops the window's contextual menu up at a point on the screen.
  void OpenCMM(int x, int y);

 private:
  bool KioskAllowsAction();
  void ApplyActionReply(int code, const QString& message, bool volumeKnown);
  void ActOnKey(const QString& key);
  void RevealArtworkFile();
  void OpenStationPage();
  void cRating_Released(int x, int y);
  void RedrawModeButtons();
  winMain& w;
  friend struct PartTestAccess;
};
