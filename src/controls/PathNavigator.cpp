// The navigation bar's state, its button table and the press, drag and release over it.
#include "controls/PathNavigator.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Graphics.h"

PathNavigator::PathNavigator(QWidget* parent) : Canvas(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The bar paints every pixel from its own buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PathNavigator::OpenControl() {
  using namespace PathNavigatorGeometry;
  retinaMultiple = 1;
  HasBackground = true;
  iPressedButton = kNoButton;
  iButtonDown = kNoButton;
  Canvas::OpenControl();
}

void PathNavigator::SetPathList(const QStringList& titles, int selected) {
  // Taken before the comparison, so choosing another level of the same path still counts. Nothing
  // is repainted here; that takes a call to Redraw.
  iSelected = selected;
  // The same path, letter case aside, keeps its titles and pictures.
  if (sPathList.join(QString()).compare(titles.join(QString()), Qt::CaseInsensitive) == 0) return;
  const size_t n = size_t(titles.size());
  // The three lists keep one entry per level. Levels that remain keep their pictures and the
  // labels these were built with, by which a changed title can be told.
  pPath.resize(n);
  pPathDown.resize(n);
  pathPictureLabels_.resize(n);
  sPathList = titles;
}

void PathNavigator::Redraw() {
  if (!IgnoreRedrawRequest) update();
}

void PathNavigator::ClearCaches() {
  // The entries are emptied but the lists keep their length, so level numbers stay valid until the
  // next paint fills them.
  for (auto* pictures : {&pPath, &pPathDown}) {
    for (PicturePtr& p : *pictures) p.reset();
  }
  for (PicturePtr& p : pButtonAction) p.reset();
  for (PicturePtr& p : pButtonBackNext) p.reset();
  pAction.reset();
  pActionCache.reset();
  pBack.reset();
  pBuffer.reset();
}

int PathNavigator::GetSearchBoxX() const {
  using namespace PathNavigatorGeometry;
  return SearchBoxX(SearchX, retinaMultiple);
}

int PathNavigator::SearchBoxHeight() const { return PathNavigatorGeometry::SearchBoxHeight(height()); }

qint64 PathNavigator::PathMaxX() const { return buttons.empty() ? 0 : buttons.back().x + buttons.back().w; }

PicturePtr PathNavigator::LevelPicture(int level, bool pressed) const {
  const std::vector<PicturePtr>& pictures = pressed ? pPathDown : pPath;
  return level >= 0 && size_t(level) < pictures.size() ? pictures[size_t(level)] : nullptr;
}

// ---- Hit test.

bool PathNavigator::LevelOpaqueAt(int level, qint64 x, qint64 y) const {
  // The table may still name a level that SetPathList removed or ClearCaches emptied, and a
  // point on a rectangle's far edge lies one pixel beyond the picture: none of these is on the level.
  const PicturePtr picture = LevelPicture(level, false);
  if (!picture || x < 0 || y < 0 || x >= picture->Width() || y >= picture->Height()) return false;
  // An alpha channel decides alone; the mask is looked at only without one, and there any colour
  // but pure white counts as part of the level.
  if (picture->HasAlphaChannel()) return qAlpha(picture->Image().pixel(int(x), int(y))) != 0;
  if (!picture->HasMask()) return true;
  return (const_cast<Picture&>(*picture).Mask()->Pixel(int(x), int(y)).ToQRgb() & 0xFFFFFF) != 0xFFFFFF;
}

int PathNavigator::MouseInButton(int x, int y) const {
  const qint64 r = retinaMultiple;
  // The table is in device pixels, so the point is scaled first: at a multiple of 2, (10, 5)
  // becomes (20, 10). The callback lets the search consult this bar's pictures.
  return PathNavigatorGeometry::MouseInButton(
      buttons, x * r, y * r, [this](int level, qint64 px, qint64 py) { return LevelOpaqueAt(level, px, py); });
}

// Only asks for a repaint of the button's column over the bar's full height; a code that is not in
// the table does nothing.
void PathNavigator::DrawButton(int code) {
  using namespace PathNavigatorGeometry;
  for (const ButtonRect& row : buttons) {
    if (row.code != code) continue;
    const int r = std::max(1, retinaMultiple);
    update(int(row.x / r), 0, int(row.w / r), height());
    return;
  }
}

// ---- Mouse.

void PathNavigator::mousePressEvent(QMouseEvent* e) {
  // HandleMouseDown gets only a position, so the kind of click is noted before the base class
  // handles the press.
  contextClick_ =
      e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
  Canvas::mousePressEvent(e);
}

void PathNavigator::ResetIdle() {
  if (delegate_) delegate_->ResetBrowserIdleTimer();
}

bool PathNavigator::HandleMouseDown(int x, int y) {
  using namespace PathNavigatorGeometry;
  ResetIdle();
  if (contextClick_) {
    OpenMenu(-1, -1);
    return false;
  }
  const int code = MouseInButton(x, y);
  if (code == kNoButton) return false;
  iButtonDown = code;
  DrawButton(code);
  if (code != kActionButton) {
    // iPressedButton remembers where the press began, while iButtonDown is the button now shown
    // pressed and changes during a drag.
    iPressedButton = code;
    return true;
  }
  // The menu opens on the press, at the action button's bottom-left corner.
  for (const ButtonRect& row : buttons) {
    if (row.code != kActionButton) continue;
    const double r = std::max(1, retinaMultiple);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Pixels are turned back into points: at a multiple of 2, a row at y 4 with height 40 puts the
    // menu 22 points below the bar's top.
    OpenMenu(int(origin.x() + row.x / r), int(origin.y() + row.y / r + row.h / r));
    break;
  }
  // Reached once OpenMenu has returned, so the button looks pressed for as long as the menu is up.
  iButtonDown = kNoButton;
  DrawButton(kActionButton);
  return false;
}

void PathNavigator::HandleMouseDrag(int x, int y) {
  using namespace PathNavigatorGeometry;
  const int code = MouseInButton(x, y);
  const bool over = code == iPressedButton;
  const int down = over ? code : kNoButton;
  if (down == iButtonDown) return;
  // Picked before iButtonDown changes: dragging from level 2 onto level 3 repaints 2 as released,
  // and coming back repaints 2 as pressed.
  const int repaint = over ? code : iButtonDown;
  iButtonDown = down;
  DrawButton(repaint);
}

void PathNavigator::HandleMouseUp(int x, int y) {
  using namespace PathNavigatorGeometry;
  const int code = MouseInButton(x, y);
  ResetIdle();
  if (code == iPressedButton) Q_EMIT ActionPath(code);
  // After a drag off the button this is already kNoButton, and nothing needs repainting.
  if (iButtonDown != kNoButton) {
    const int released = iButtonDown;
    iButtonDown = kNoButton;
    DrawButton(released);
  }
}
