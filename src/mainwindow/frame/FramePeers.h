#pragma once
#include <QString>

// What the frame reads of, and asks of, the window's other parts: the track on display and its
// artwork (the now-playing part), the player bar's layout and drags, and the browser pane. The
// window hands its answer as it builds the frame; the frame never reaches the other parts
// otherwise.
class FramePeers {
 public:
  virtual ~FramePeers() = default;

  // ---- The track on display (the now-playing part).
  // 0 library file, 1 stream, 2 audio CD, 3 shared.
  virtual qint64 TrackKind() const = 0;
  // The artwork is drawn again at full quality once nothing moves any more (or now).
  virtual void CheckArtQuality() = 0;
  virtual void CheckArtQualityNow() = 0;
  // The playing stream's web address to the clipboard, or opened in the web browser.
  virtual void SearchStream(bool toClipboard) = 0;

  // ---- The player bar.
  // The window's key handling; true when the key was used.
  virtual bool HandleKeyDown(const QString& key) = 0;
  virtual void UpdatePlayer(bool redraw) = 0;
  virtual void UpdatePlayer_CheckImages(bool redraw) = 0;
  virtual bool RatingVisible() = 0;
  virtual void HideVolumeMenu() = 0;
  // The bar's background is drawn again in the present colours.
  virtual void ClearBackdrop() = 0;
  // The drag steps of the position bar and of the rating stars.
  virtual void MouseDrag_PlayerPosition() = 0;
  virtual void MouseDrag_Rating() = 0;

  // ---- The browser pane.
  virtual void HandControlsToBrowser() = 0;
  virtual void ResetBrowserIdleTimer() = 0;
  virtual void ClearSearch() = 0;
  virtual bool BrowserDidOpen() const = 0;
  virtual bool KeepsVirtualKeyboard() const = 0;
};
