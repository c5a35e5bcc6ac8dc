#pragma once
#include <QString>

// What the frame reads of, and asks of, the window's other parts: the track on display and its
// view (the now-playing part), the player bar, and the browser and lyrics panes; the transitions'
// turning over it asks through TransitionsForPeers. The window hands its answer as it builds the
// frame; the frame never reaches the other parts otherwise, and lays their controls out as plain widgets
// (LaidOutControls). Where the frame's change concerns several parts (a new colour scheme, fast drawing, the
// auto-hiding items), it tells the event and each owner answers it for its own controls.
class FramePeers {
 public:
  virtual ~FramePeers() = default;

  // ---- Events the owners answer for their own controls.
  // The colour scheme changed: every picture drawn in the old colours goes.
  virtual void ColorSchemeChanged() = 0;
  // Fast drawing for "list", "trackView", or all the controls that have it (empty name); the
  // rating stars always.
  virtual void BeginFastResize(const QString& name) = 0;
  // Fast drawing for the panes while they slide.
  virtual void BeginPanesFastResize() = 0;
  // The auto-hiding items (the pointer, the stars, a stream's link line, the lyrics header) show
  // or hide with the pointer's activity.
  virtual void AutoHideItemsShown(bool shown) = 0;
  // The panes follow the interface scale as it moves (a multiple of the design size).
  virtual void SetPanesScale(double multiplier) = 0;

  // ---- The track on display (the now-playing part).
  // 0 library file, 1 stream, 2 audio CD, 3 shared.
  virtual qint64 TrackKind() const = 0;
  // The artwork is drawn again at full quality once nothing moves any more (or now).
  virtual void CheckArtQuality() = 0;
  virtual void CheckArtQualityNow() = 0;
  virtual void SetDisplayFont(const QString& font) = 0;
  // The first status poll, at once.
  virtual void PollStatusNow() = 0;
  // 0 text right of the artwork, 1 left: the stars lie under the text.
  virtual int DisplayTextAlign() const = 0;

  // ---- The player bar.
  // The window's key handling; true when the key was used.
  virtual bool HandleKeyDown(const QString& key) = 0;
  virtual void UpdatePlayer(bool redraw) = 0;
  virtual void UpdatePlayer_CheckImages(bool redraw) = 0;
  // The bar is enabled (shown, not auto-hidden).
  virtual bool BarEnabled() const = 0;
  // The rating stars show or hide as the bar's rules say now.
  virtual void UpdateRatingShown() = 0;
  virtual bool VolumeMenuOpen() const = 0;
  virtual void HideVolumeMenu() = 0;
  // The browser button's picture follows the pane's opening.
  virtual void RedrawBrowserButton() = 0;
  // The message strip takes the height its text needs at its new width.
  virtual void FitMessageHeight() = 0;

  // ---- The browser pane.
  virtual void HandControlsToBrowser() = 0;
  virtual void ResetBrowserIdleTimer() = 0;
  virtual void ClearSearch() = 0;
  virtual bool BrowserDidOpen() const = 0;
  virtual bool KeepsVirtualKeyboard() const = 0;
  virtual void ShowVirtualKeyboard() = 0;
  // The list and the navigation bar draw a border at their left.
  virtual void SetBrowserBorderLeft(bool border) = 0;
  // The browser's first opening runs once the pane shows, or not while it is shut.
  virtual void ArmBrowserFirstOpening() = 0;
  virtual void StopBrowserFirstOpening() = 0;
  // The pane closes: a search field left empty while being edited gives the whole list back.
  virtual void LeaveSearchOnClose() = 0;

  // ---- The lyrics pane.
  // The pane says it is loading until the first track's text comes.
  virtual void ShowLyricsLoading() = 0;
  // What the layout leaves to the pane's view: the navigation bar's height beside it, its borders
  // and the space at its foot.
  virtual void SetLyricsInsets(int navHeight, bool borderLeft, bool borderBottom, int footerSpace) = 0;
};
