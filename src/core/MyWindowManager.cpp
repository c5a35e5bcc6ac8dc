#include "core/MyWindowManager.h"

#include <QMargins>
#include <QPropertyAnimation>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/TextHelpers.h"

namespace MyWindowManager {

namespace {

struct Bounds {
  qint64 left, top, width, height;
};

Bounds BoundsOf(const QWidget* w) {
  const QRect g = w->geometry();
  return {g.left(), g.top(), g.width(), g.height()};
}

// Bounds from a damaged file or a wild window can be anything a 64-bit number holds; a window
// lives within these, and their sums (left + width) still fit an int.
constexpr qint64 kMaxCoordinate = 1 << 24;
constexpr qint64 kMaxSize = QWIDGETSIZE_MAX;

Bounds Sane(const Bounds& b) {
  return {std::clamp(b.left, -kMaxCoordinate, kMaxCoordinate), std::clamp(b.top, -kMaxCoordinate, kMaxCoordinate),
          std::clamp<qint64>(b.width, 0, kMaxSize), std::clamp<qint64>(b.height, 0, kMaxSize)};
}

QRect RectOf(const Bounds& bounds) {
  const Bounds b = Sane(bounds);
  return QRect(static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.width),
               static_cast<int>(b.height));
}

QString StoredForm(const QString& key) {
  QString k = key;
  return k.replace(QLatin1Char(' '), QLatin1Char('_'));
}

int Find(const QString& key) {
  const QString k = StoredForm(key);
  for (int i = 0; i < sKey.size(); ++i) {
    if (Text::Equals(sKey[i], k)) return i;
  }
  return -1;
}

// What the window's frame adds around its bounds: at least the title bar above it, and whatever
// else the desktop has framed it with, once it has (a shown window's borders, a taller title bar).
// At a scale that is not a whole multiple the frame's width and the screen's edges are rounded to
// whole points: a point more on each side keeps the frame's last pixel on the screen.
QMargins FrameAround(const QWidget* w) {
  const QRect g = w->geometry();
  const QRect f = w->isVisible() ? w->frameGeometry() : g;
  const qreal ratio = w->devicePixelRatioF();
  const int rounding = ratio == std::floor(ratio) ? 0 : 1;
  return QMargins(std::max(0, g.left() - f.left()), std::max(kTitleBarHeight, g.top() - f.top()),
                  std::max(0, f.right() - g.right()), std::max(0, f.bottom() - g.bottom())) +
         rounding;
}

// The six rules, in order, each on the values the earlier ones left, so that the window and its
// frame lie within the area.
Bounds KeptWithin(Bounds b, const QRect& area, const QMargins& frame) {
  const qint64 aL = area.left() + frame.left(), aT = area.top() + frame.top();
  const qint64 aW = area.width() - frame.left() - frame.right(), aH = area.height() - frame.top() - frame.bottom();
  if (b.left < aL) b.left = aL;
  if (b.top < aT) b.top = aT;
  if (b.width > aW) b.width = aW;
  if (b.height > aH) b.height = aH;
  if (b.left > aL + aW - b.width) b.left = aL + aW - b.width;
  if (b.top > aT + aH - b.height) b.top = aT + aH - b.height;
  return b;
}

// The bounds as CheckWindowBounds leaves them, for a window at `b` framed by `frame`.
Bounds KeptOnScreen(const Bounds& b, const QMargins& frame) {
  const QList<QRect> screens = GlobalModule::ScreenAvailableAreas();
  if (screens.isEmpty()) return b;
  const int index = std::max(0, GlobalModule::GetScreenForBounds(b.left, b.top, b.width, b.height, screens));
  return KeptWithin(b, screens[std::min<qsizetype>(index, screens.size() - 1)], frame);
}

// An animated move and resize; the window ends at exactly the given bounds.
void SmoothMovement(QWidget* w, const QRect& to) {
  auto* animation = new QPropertyAnimation(w, "geometry", w);
  animation->setDuration(200);
  animation->setStartValue(w->geometry());
  animation->setEndValue(to);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  QObject::connect(animation, &QPropertyAnimation::finished, w, [w, to] { w->setGeometry(to); });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

void StoreBounds(const QWidget* w, const QString& key) {
  if (!w) return;
  const Bounds b = BoundsOf(w);
  const int i = Find(key);
  if (i >= 0) {
    iLeft[i] = b.left;
    iTop[i] = b.top;
    iWidth[i] = b.width;
    iHeight[i] = b.height;
    return;
  }
  sKey.append(StoredForm(key));
  iLeft.append(b.left);
  iTop.append(b.top);
  iWidth.append(b.width);
  iHeight.append(b.height);
}

void GetBounds(QWidget* w, const QString& key, bool smooth) {
  if (!w) return;
  const int i = Find(key);
  // The table is public: whatever was put into it, the arithmetic below stays within range.
  Bounds b = Sane(i >= 0 ? Bounds{iLeft[i], iTop[i], iWidth[i], iHeight[i]} : BoundsOf(w));
  // The minimum first, so that where a minimum exceeds the maximum the maximum wins.
  b.width = std::min<qint64>(std::max<qint64>(b.width, w->minimumWidth()), w->maximumWidth());
  b.height = std::min<qint64>(std::max<qint64>(b.height, w->minimumHeight()), w->maximumHeight());
  if (w->metaObject()->indexOfProperty("myWidth") >= 0) w->setProperty("myWidth", b.width);
  if (w->metaObject()->indexOfProperty("myHeight") >= 0) w->setProperty("myHeight", b.height);
  if (smooth && w->isVisible()) {
    // The animation goes straight to where the screen check would put the window.
    SmoothMovement(w, RectOf(KeptOnScreen(b, FrameAround(w))));
    return;
  }
  w->setGeometry(RectOf(b));
  CheckWindowBounds(w);
}

void CheckWindowBounds(QWidget* w) {
  if (!w) return;
  const Bounds now = BoundsOf(w);
  const Bounds kept = KeptOnScreen(now, FrameAround(w));
  if (RectOf(kept) != RectOf(now)) w->setGeometry(RectOf(kept));
}

QString WindowBoundsString() {
  QStringList entries;
  for (int i = 0; i < sKey.size(); ++i) {
    entries << QStringLiteral("%1 %2 %3 %4 %5").arg(sKey[i]).arg(iLeft[i]).arg(iTop[i]).arg(iWidth[i]).arg(iHeight[i]);
  }
  return entries.join(QLatin1Char(','));
}

void ClearWindowBounds() {
  sKey.clear();
  iLeft.clear();
  iTop.clear();
  iWidth.clear();
  iHeight.clear();
}

void WindowBoundsFromString(const QString& s) {
  if (s.isEmpty()) return;
  for (const QString& field : s.split(QLatin1Char(','))) {
    const QStringList words = field.split(QLatin1Char(' '));
    const auto number = [&words](int n) { return n < words.size() ? KeyList::ToInt64(words[n].toUtf8()) : 0; };
    const Bounds b = Sane({number(1), number(2), number(3), number(4)});
    sKey.append(words.value(0));
    iLeft.append(b.left);
    iTop.append(b.top);
    iWidth.append(b.width);
    iHeight.append(b.height);
  }
}

}  // namespace MyWindowManager
