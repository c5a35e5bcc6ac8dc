#pragma once
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "controls/TrackLinePicture.h"
#include "controls/TrackViewLayout.h"
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

class TrackViewTextMeasure;

// The now-playing view: the artwork with its mirrored band and four outlined information lines
// (title, two more fields and a fourth line that may be a link), side by side when the view is
// wider than tall and stacked otherwise. Setters record and mark the view dirty without
// redrawing; the caller asks for one redraw after its changes.
class TrackInfoDisplay : public cDisplayCanvas {
  Q_OBJECT
  // While True the view reuses its rendered artwork instead of rendering it again at a new size.
  Q_PROPERTY(bool FastResize READ FastResize WRITE SetFastResize)
  // While True the fourth line is not drawn (nor clickable) when it carries a link address.
  Q_PROPERTY(bool HideWebsite READ HideWebsite WRITE SetHideWebsite)
  Q_PROPERTY(QString TextFont READ TextFont WRITE SetTextFont)
  // 0 or 1: 0 puts the text at the left and the artwork at the right of a wide view, 1 the
  // other way round with the text right-aligned.
  Q_PROPERTY(int TextAlign READ TextAlign WRITE SetTextAlign)

 public:
  explicit TrackInfoDisplay(QWidget* parent = nullptr);
  ~TrackInfoDisplay() override;

  void OpenControl() override;

  bool FastResize() const { return mFastResize; }
  void SetFastResize(bool on);
  bool HideWebsite() const { return mHideWebsite; }
  void SetHideWebsite(bool on);
  QString TextFont() const { return mTextFont; }
  void SetTextFont(const QString& font);
  int TextAlign() const { return mTextAlign; }
  // Also forgets the hover state: the line under the mouse may have moved to the other side.
  void SetTextAlign(int align);

  // The lines' texts and link addresses (0 to 3). Writes to a line that does not exist (before
  // the control opens, or a bad index) are ignored; reads of one give empty text.
  QString Text(int line) const { return InRange(line) ? dLine[size_t(line)].text : QString(); }
  void SetText(int line, const QString& text);
  QString TextURL(int line) const { return InRange(line) ? dLine[size_t(line)].url : QString(); }
  void SetTextURL(int line, const QString& url);

  // The artwork last given to the view; null when none has been set.
  PicturePtr Image() const { return AlbumArt; }
  void SetImage(PicturePtr picture);

  // Empties the four lines and the artwork and forgets the hover state; the placeholder and the
  // rendered pictures other than the artwork's stay.
  void ClearInfo();
  // Drops the pictures made in the theme's colours, so the next drawing makes them anew; the
  // user's own placeholder stays loaded. No redraw.
  void ClearCache();
  void BufferNeedsUpdate() { BufferDirty = true; }
  // True when the view is wider than tall; a square view is vertical.
  bool IsHorizontalLayout() const { return TrackViewLayout::IsHorizontal(width(), height()); }
  // Whether (x, y), in view units, lies strictly inside the artwork as last drawn.
  bool MouseInAlbumArt(int x, int y) const;

  // Draws the whole view into g; the area bounds only the background fill. Without g it asks
  // for a redraw of the whole control instead.
  void RePaint(Graphics* g, int x, int y, int width, int height);

  // The generic placeholder (SourceManager::RenderNoArtImage's result) being made ahead, for a
  // dark or light theme: the first drawing that needs the placeholder takes it, waiting for it if
  // need be, when the theme is still the same and no picture of the user's own replaces it.
  void OfferGenericArt(std::shared_future<PicturePtr> picture, bool darkTheme);

 Q_SIGNALS:
  // Raised after every complete drawing of the view into g.
  void PaintPostBuffer(Graphics& g);
  // The user's own placeholder picture was loaded from its file just now: the window's artwork
  // loader should put the placeholder up again rather than take it as unchanged.
  void CustomArtLoaded();

 public:
  // A press on the link line under the mouse: its index, text and link address. True consumes
  // the press; unset it answers False, and the press goes on to MouseDown.
  std::function<bool(int line, const QString& text, const QString& url)> OpenLink;
  // Asked at each paint: while the window draws a track-change transition over the view, the
  // view draws nothing. Unset it answers False.
  std::function<bool()> IsFlipAnimationInProgress;

 protected:
  void PaintArea(Graphics& g, const QRect& area) override;
  bool HandleMouseDown(int x, int y) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  friend struct TrackInfoDisplayTestAccess;
  friend struct TrackInfoDisplayPaintAccess;

  struct Line {
    QString text;
    QString url;  // empty: plain text that never reacts to the mouse
    int x = 0, y = 0, w = 0, h = 0;
  };

  bool InRange(int line) const { return line >= 0 && size_t(line) < dLine.size(); }
  void AddLine() { dLine.push_back(Line{}); }
  int MouseInLine(int x, int y) const;
  void Event_MouseMove(int x, int y);
  void Event_MouseExit();
  void RequestRedraw();

  // Painting (TrackInfoDisplay_Paint.cpp).
  void DrawArt(Graphics& g, int margin);
  void DrawLines(Graphics& g, const TrackViewLayout::Metrics& metrics);
  const std::array<TrackViewLayout::LineLayout, TrackViewLayout::kLineCount>& Layout(
      int w, int h, const TrackViewLayout::Metrics& metrics);

  // The picture as shown in the artwork's place: `source` scaled down to `greatestWidth` pixels
  // (below 0: no limit) with its fading mirrored band; none for none. May replace pGradientCache.
  PicturePtr RenderArt(const PicturePtr& source, int greatestWidth);
  // The placeholder for a track without artwork: the user's own picture when the settings name
  // one that opens, else the generic placeholder in the current theme's look.
  PicturePtr GetGenericAlbumArt();

  PicturePtr AlbumArt;
  bool BufferDirty = false;
  int mTextAlign = 0;
  QString mTextFont;
  PicturePtr AlbumArtRendered;
  // The fading layer over the mirrored band, as high as the highest band since ClearCache.
  PicturePtr pGradientCache;
  std::vector<Line> dLine;
  // -1 nothing, 0 to 3 the link line under the mouse, -2 the mouse is over the artwork.
  int iHighlightLine = -1;
  bool mHideWebsite = false;
  bool mFastResize = false;
  PicturePtr GenericArtRendered;
  // Set by the first text or link given to a line: an empty view before the first track shows
  // no placeholder.
  bool CanRenderGenericArt = false;
  // The artwork at the display's pixel multiple, at the size last drawn.
  PicturePtr BufferRender;
  int iArtX = 0, iArtY = 0, iArtW = 0, iArtH = 0;
  // The user's placeholder as loaded from `sCustomArtRefCache`; none when it did not open.
  PicturePtr pCustomArtCache;
  QString sCustomArtRefCache;
  // The placeholder offered ahead, until taken.
  std::shared_future<PicturePtr> offeredGenericArt_;
  bool offeredGenericArtDark_ = false;

  // What the lines' layout was worked out from, and the result, kept until one of them changes.
  struct LayoutCache {
    TrackViewLayout::LinesInput input;
    QString font;
    std::array<TrackViewLayout::LineLayout, TrackViewLayout::kLineCount> lines;
    bool valid = false;
  } layoutCache_;
  std::unique_ptr<TrackViewTextMeasure> measure_;
  std::array<TrackLinePicture, TrackViewLayout::kLineCount> linePictures_;
  bool lastPressTaken_ = false;
  int redrawRequests_ = 0;
};
