#pragma once

class Graphics;

// What the transitions read of, and ask of, the window's other parts: the view's size, the pending
// track they put on display and its view (the now-playing part), the stars (the player bar), and
// the browser pane; the frame's layout and drags, which several parts ask, through FrameForPeers.
// The window hands its answer as it builds the transitions; they never reach the other parts, nor
// their controls, otherwise.
class TransitionsPeers {
 public:
  virtual ~TransitionsPeers() = default;

  // ---- The frame.
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void AlignControls() = 0;

  // ---- The track (the now-playing part).
  // The pending track goes onto the display.
  virtual void HandOverPendingTrack() = 0;
  // The artwork is drawn again at full quality once nothing moves any more.
  virtual void CheckArtQuality() = 0;
  // The track view shows (in place of the start-up text).
  virtual void ShowDisplay() = 0;
  // The track view's artwork and text change sides.
  virtual void SwapDisplaySides() = 0;
  // The track on display is announced in a moment.
  virtual void SpeakTrackSoon() = 0;
  // What the display shows over the view, drawn onto a face of the view's size at the pixel
  // multiple: the track view and the stars (the view's top in window coordinates).
  virtual void DrawDisplayOnto(Graphics& face, int viewTop, int multiple) = 0;

  // ---- The browser pane.
  virtual void NoteFirstAnimation() = 0;
  virtual bool BrowserIsScrolling() const = 0;
  // The list draws nothing while the frames run, and what changed meanwhile after.
  virtual void HoldBrowserDrawing() = 0;
  virtual void ReleaseBrowserDrawing() = 0;
};
