// The slide or fade between two looks of the list. The owner takes the start frame, changes the rows,
// then plays the transition, which returns when it is over; while it is prepared or playing every
// paint shows its frame. Frames are rendered at device pixels so they stay sharp on dense screens.
#include <QPainter>
#include <algorithm>

#include "controls/LargeList.h"
#include "core/ColorScheme.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

constexpr qint64 kTransitionTicks = 15;

}  // namespace

QImage LargeList::RenderAnimationFrame() {
  const int multiple = std::max(1, retinaMultiple);
  QImage frame(width() * multiple, height() * multiple, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(multiple);
  // A new frame starts white, as the painters expect of a fresh picture; another background is laid
  // first so nothing shows through where a painter leaves a gap.
  const Color back = ColorScheme::SidebarBackgroundLighter;
  frame.fill(back == Color::FromHex(0xFFFFFF) ? QColor(Qt::white) : back.ToQColor());
  QPainter painter(&frame);
  Graphics g(&painter, width(), height());
  Draw(g, -1, -1, -1, -1);
  return frame;
}

void LargeList::AnimationSetStartFrame() {
  if (IgnoreRedrawRequest) return;
  AnimationSetStartLook(QImage());
}

void LargeList::AnimationSetStartLook(QImage look) {
  if (IgnoreRedrawRequest) return;
  AnimIsFade = ListUbound() == -1;
  if (width() < 2 || height() < 2) {
    pAnimFrame1 = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    return;
  }
  const int multiple = std::max(1, retinaMultiple);
  // Over a transition already prepared or playing, the look is that transition's frame, which is
  // what the user sees: the new transition starts from it, and the old one ends.
  if (look.size() != QSize(width() * multiple, height() * multiple)) look = RenderAnimationFrame();
  if (bAnimationActive) AnimationCleanup();
  pAnimFrame1 = std::move(look);
  ++animationGeneration_;
  bAnimationActive = true;
}

bool LargeList::AnimationPrepared() const { return bAnimationActive && !pAnimFrame1.isNull() && pAnimFrame2.isNull(); }

void LargeList::AnimationDoAnimation(bool slideLeft) {
  if (IgnoreRedrawRequest) return;
  bAnimationActive = true;
  // Without a start frame there is nothing to move from: the new look shows at once rather than
  // after a quarter of a second of the border line alone.
  if (width() < 2 || height() < 2 || pAnimFrame1.isNull()) return AnimationCleanup();
  bAnimationActive = false;
  pAnimFrame2 = RenderAnimationFrame();
  bAnimationActive = true;
  iAnimationTargetTick = Ticks() + kTransitionTicks;
  if (!slideLeft) AnimIsFade = false;  // a move back always slides
  bAnimationSlideLeft = slideLeft;
  // Timers and sockets run while it waits: a new start frame, an emptied list or a transition ended
  // by its last frame stops this one.
  const quint64 generation = animationGeneration_;
  const quint64 rowsGeneration = RowsGeneration();
  while (Ticks() < iAnimationTargetTick) {
    if (!bAnimationActive || generation != animationGeneration_) return;
    if (rowsGeneration != RowsGeneration()) break;
    DoAnimationRefresh();
    if (isVisible()) repaint();
    WaitTicks(1);
  }
  if (bAnimationActive && generation == animationGeneration_) AnimationCleanup();
}

void LargeList::DoAnimationRefresh() {
  if (!pAnimFrame1.isNull() && !pAnimFrame2.isNull()) {
    Refresh();
  } else if (Ticks() > iAnimationTargetTick) {
    AnimationCleanup();
  }
}

void LargeList::DrawAnimationFrame(Graphics& g) {
  // Prepared and not yet playing: the owner's new rows are still on their way (a loader waiting
  // for the player's reply). The start frame stands until they come, and the transition to them
  // then plays from it; a start frame that no longer fits the control is given up.
  if (AnimationPrepared() && pAnimFrame1.size() != QSize(g.Width(), g.Height()) * pAnimFrame1.devicePixelRatio()) {
    AnimationCleanup();
  } else if (AnimationPrepared()) {
    g.Painter().drawImage(QPointF(0, 0), pAnimFrame1);
    g.SetForeColor(ColorScheme::GetBorderColor());
    g.DrawLine(0, 0, 0, g.Height());
    return;
  }
  double progress = 1 - double(iAnimationTargetTick - Ticks()) / kTransitionTicks;
  const bool last = progress >= 1;
  if (last) progress = 1;
  // Held by value: the frames stay whole while this paint draws them, whatever ends the transition.
  const QImage from = pAnimFrame1;
  const QImage to = pAnimFrame2;
  if (!from.isNull() && !to.isNull()) {
    QPainter& painter = g.Painter();
    const int w = g.Width();
    if (AnimIsFade) {
      const int level = int(255 * (1 - progress));
      if (level != 0) {
        painter.drawImage(QPointF(0, 0), from);
        painter.setOpacity((255 - level) / 255.0);
        painter.drawImage(QPointF(0, 0), to);
        painter.setOpacity(1);
      }
    } else {
      const int offset = bAnimationSlideLeft ? int(-(w * progress)) : int(w * progress);
      if (offset != 0) {
        painter.drawImage(QPointF(offset, 0), from);
        painter.drawImage(QPointF(bAnimationSlideLeft ? offset + w : offset - w, 0), to);
      }
    }
  }
  g.SetForeColor(ColorScheme::GetBorderColor());
  g.DrawLine(0, 0, 0, g.Height());
  if (last) AnimationCleanup();
}

void LargeList::AnimationCleanup() {
  bAnimationActive = false;
  metrics.iAnimationEndAtTick = Ticks();
  pAnimFrame1 = QImage();
  pAnimFrame2 = QImage();
  Refresh();
}
