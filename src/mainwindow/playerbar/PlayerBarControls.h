#pragma once

class Canvas;
class MessageOverlay;
class PlayerPosition;
class RateControl;
class Timer;
class airplayMenuContainer;
class cButtonBlack;
class cDisplayCanvas;
class cImageButton;
class cScalingSlider;

// The player bar's own controls: the bar and its buttons, the position bar, the stars, the bezel,
// the message strip, the volume panel, the AirPlay drop-down and its click-catcher, and its timers.
// The window builds them from its design tables, with the rest of its controls, and hands them to
// the part once, before any of their events can run; they live as long as the window, which
// outlives the part.
struct PlayerBarControls {
  Timer* tmrBezelHide = nullptr;
  cDisplayCanvas* cBezel = nullptr;
  Timer* tmrDownloadProgress = nullptr;
  RateControl* cRating = nullptr;
  Canvas* cPlaybackControls = nullptr;
  cButtonBlack* btnBack = nullptr;
  cButtonBlack* btnPausePlay = nullptr;
  cButtonBlack* btnNext = nullptr;
  cImageButton* cContextualMenu = nullptr;
  cImageButton* cLinkMenu = nullptr;
  cImageButton* cVolumeButton = nullptr;
  cImageButton* cBrowserButton = nullptr;
  cImageButton* cShuffleButton = nullptr;
  cImageButton* cLoopButton = nullptr;
  cImageButton* cTunemarkMenu = nullptr;
  cImageButton* cRecentMenu = nullptr;
  PlayerPosition* cPlayer = nullptr;
  cImageButton* cInfoButton = nullptr;
  cImageButton* cGeniusButton = nullptr;
  MessageOverlay* cMessage = nullptr;
  Timer* tmrUpdatePlayer_CheckImages = nullptr;
  Timer* tmrUpdatePlayerProgress = nullptr;
  Canvas* cVolumeContainer = nullptr;
  cScalingSlider* cVolumeSlider = nullptr;
  Canvas* cnvAirPlayMenuBackClick = nullptr;
  airplayMenuContainer* airplayMenuContainer1 = nullptr;
};
