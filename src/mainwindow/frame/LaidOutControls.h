#pragma once

class QWidget;

// The other parts' controls as the frame lays them out: plain widgets, so that the frame places,
// sizes, shows, hides and stacks them (its job) and asks their owners, through its peers, for
// anything they show or hold. The window hands them to the frame with its own controls; they live
// as long as the window, which outlives the frame.
struct LaidOutControls {
  QWidget* view = nullptr;
  QWidget* cMessage = nullptr;
  QWidget* cPlaybackControls = nullptr;
  QWidget* cPlayer = nullptr;
  QWidget* cBezel = nullptr;
  QWidget* cRating = nullptr;
  QWidget* trackView = nullptr;
  QWidget* stStartupInfo = nullptr;
  QWidget* cBrowser = nullptr;
  QWidget* nav = nullptr;
  QWidget* list = nullptr;
  QWidget* editSearch = nullptr;
  QWidget* vKeyboard = nullptr;
  QWidget* cBrowserResize = nullptr;
  QWidget* cLyrics = nullptr;
  QWidget* cLyricsResize = nullptr;
};
