// The now-playing view's data, setters and mouse handling; its painting is in
// TrackInfoDisplay_Paint.cpp and its artwork pictures in TrackInfoDisplay_Art.cpp.
#include "controls/TrackInfoDisplay.h"

#include <QMouseEvent>

#include "controls/TrackViewTextMeasure.h"

TrackInfoDisplay::TrackInfoDisplay(QWidget* parent) : cDisplayCanvas(parent) {
  // Hovering a link underlines it, so moves matter without a button held.
  setMouseTracking(true);
}

TrackInfoDisplay::~TrackInfoDisplay() = default;

void TrackInfoDisplay::OpenControl() {
  // The lines exist before the owner's Open sees the view.
  ClearInfo();
  cDisplayCanvas::OpenControl();
}

void TrackInfoDisplay::SetFastResize(bool on) {
  BufferNeedsUpdate();
  mFastResize = on;
}

void TrackInfoDisplay::SetHideWebsite(bool on) {
  BufferNeedsUpdate();
  mHideWebsite = on;
}

void TrackInfoDisplay::SetTextFont(const QString& font) {
  BufferDirty = true;
  mTextFont = font;
}

void TrackInfoDisplay::SetTextAlign(int align) {
  iHighlightLine = -1;
  setCursor(Qt::ArrowCursor);
  BufferDirty = true;
  mTextAlign = align;
}

void TrackInfoDisplay::SetText(int line, const QString& text) {
  if (!InRange(line)) return;
  CanRenderGenericArt = true;
  BufferDirty = true;
  dLine[size_t(line)].text = text;
}

void TrackInfoDisplay::SetTextURL(int line, const QString& url) {
  if (!InRange(line)) return;
  CanRenderGenericArt = true;
  BufferDirty = true;
  dLine[size_t(line)].url = url;
}

void TrackInfoDisplay::SetImage(PicturePtr picture) {
  BufferDirty = true;
  AlbumArt = std::move(picture);
  AlbumArtRendered.reset();
  BufferRender.reset();
}

void TrackInfoDisplay::ClearInfo() {
  BufferDirty = true;
  AlbumArt.reset();
  AlbumArtRendered.reset();
  iHighlightLine = -1;
  SetHideWebsite(false);
  dLine.clear();
  for (int i = 0; i < TrackViewLayout::kLineCount; ++i) AddLine();
}

// ---- Hit tests: mouse positions and the recorded rectangles are both in view units.

int TrackInfoDisplay::MouseInLine(int x, int y) const {
  for (size_t i = 0; i < dLine.size(); ++i) {
    const Line& l = dLine[i];
    if (l.x < x && x < l.x + l.w && l.y < y && y < l.y + l.h) return int(i);
  }
  return -1;
}

bool TrackInfoDisplay::MouseInAlbumArt(int x, int y) const {
  return iArtX < x && x < iArtX + iArtW && iArtY < y && y < iArtY + iArtH;
}

// ---- Mouse.

void TrackInfoDisplay::Event_MouseMove(int x, int y) {
  int index = MouseInLine(x, y);
  if (index >= 0 && dLine[size_t(index)].url.isEmpty()) index = -1;  // only links react
  if (index == -1 && MouseInAlbumArt(x, y)) index = -2;
  if (index == iHighlightLine) return;
  iHighlightLine = index;
  BufferDirty = true;
  RePaint(nullptr, -1, -1, -1, -1);
  setCursor(index == -1 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TrackInfoDisplay::Event_MouseExit() {
  // Over the artwork the state stays: the window's own press handling asks MouseInAlbumArt.
  if (iHighlightLine < 0) return;
  iHighlightLine = -1;
  BufferDirty = true;
  RePaint(nullptr, -1, -1, -1, -1);
}

// Acts on the hover state of the last move, not on a hit test of its own.
bool TrackInfoDisplay::HandleMouseDown(int x, int y) {
  lastPressTaken_ = false;
  if (iHighlightLine < 0 || !InRange(iHighlightLine)) return false;
  const Line& line = dLine[size_t(iHighlightLine)];
  lastPressTaken_ = (OpenLink && OpenLink(iHighlightLine, line.text, line.url)) || (MouseDown && MouseDown(x, y));
  return lastPressTaken_;
}

void TrackInfoDisplay::mousePressEvent(QMouseEvent* e) {
  Canvas::mousePressEvent(e);
  // A press the view does not take goes on to the window (its artwork menu, its drag).
  if (!lastPressTaken_) e->ignore();
}

void TrackInfoDisplay::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() == Qt::NoButton) {
    const QPoint p = e->position().toPoint();
    Event_MouseMove(p.x(), p.y());
  }
  Canvas::mouseMoveEvent(e);
}

void TrackInfoDisplay::leaveEvent(QEvent* e) {
  Event_MouseExit();
  cDisplayCanvas::leaveEvent(e);
}

void TrackInfoDisplay::RequestRedraw() {
  ++redrawRequests_;
  update();
}
