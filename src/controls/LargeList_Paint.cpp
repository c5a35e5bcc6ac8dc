// The list control's paint entry, the launch button an empty list offers while the player is not
// running, and the mask hit test that makes buttons of any shape react only where they show.
#include <algorithm>

#include "controls/EventBoundary.h"
#include "controls/LargeList.h"
#include "controls/LargeListListGeometry.h"
#include "core/ColorScheme.h"
#include "platform/Graphics.h"

namespace geometry = LargeListListGeometry;

void LargeList::Draw(Graphics& g, int x, int y, int width, int height) {
  if (g.Width() < 2 || g.Height() < 2) return;
  if (bAnimationActive) {
    DrawAnimationFrame(g);
    return;
  }
  // A painter that fails ends this paint only (and says so in the log); the next paint starts afresh.
  EventBoundary::Run("LargeList.Draw", [&] {
    if (GridView()) {
      DrawGrid(g, x, y, width, height);
    } else {
      DrawList(g, x, y, width, height);
    }
  });
  iDoingDraw = 0;
}

// ---- the launch button ----

void LargeList::DrawLaunchButton(Graphics& g, int x, int y, int width, int height) {
  const QString& type = geometry::kLaunchButtonType;
  if (!ShowLaunchButton || ListCount() != 0 || !EmptyMessage().isEmpty()) {
    UpdateButton(type, -1, -1, -1, -1, true);
    return;
  }
  const bool registered = std::any_of(registeredButtons.begin(), registeredButtons.end(),
                                      [&](const RegisteredButton& b) { return b.type == type; });
  const qint64 sinceLaunch = delegate_ ? delegate_->TimeSinceTriedToOpen() : 0;
  const bool starting = delegate_ && delegate_->PlayerStarting();
  const QString caption = geometry::LaunchCaption(registered, sinceLaunch, starting);
  g.SetTextSize(std::max(13, GetTextScaled(&g)));
  g.SetForeColor(ButtonHighlighted == type ? ColorScheme::SidebarTitle : ColorScheme::SidebarSubTitle);
  const int textWidth = int(g.StringWidth(caption));
  const int textHeight = int(g.TextHeight());
  const QRect at = geometry::LaunchButtonRect(QRect(x, y, width, height), textWidth, textHeight);
  g.SetUnderline(true);
  g.DrawString(caption, at.x(), at.y() + g.TextAscent());
  g.SetUnderline(false);
  UpdateButton(type, at.x(), at.y(), at.width(), at.height(), true);
}

void LargeList::UpdateButton(const QString& type, int x, int y, int width, int height, bool enabled) {
  auto found = std::find_if(registeredButtons.begin(), registeredButtons.end(),
                            [&](const RegisteredButton& b) { return b.type == type; });
  if (found == registeredButtons.end()) found = registeredButtons.insert(found, RegisteredButton{type});
  *found = RegisteredButton{type, x, y, width, height, enabled};
}

QString LargeList::MouseInButton(int x, int y) {
  for (const RegisteredButton& b : registeredButtons) {
    // A button that is not shown has -1 four times: its one-point square at (-1, -1) is never hit
    // by a point inside the control, and -1 is never a press's coordinate.
    if (b.w < 0 || b.h < 0) continue;
    if (b.x <= x && x <= b.x + b.w && b.y <= y && y <= b.y + b.h && b.enabled) return b.type;
  }
  return QString();
}

void LargeList::ClickButton(const QString& type) {
  const bool known = std::any_of(registeredButtons.begin(), registeredButtons.end(),
                                 [&](const RegisteredButton& b) { return b.type == type; });
  if (!known) return;
  Q_EMIT ButtonAction(-1, type);
  Redraw();
}

// ---- hit tests on pictures ----

bool LargeList::MaskHitXY(const PicturePtr& picture, int x, int y, int w, int h) {
  if (!picture || w <= 0 || h <= 0) return false;
  const int pw = picture->Width();
  const int ph = picture->Height();
  if (x < 0 || y < 0 || x > pw - 1 || y > ph - 1) return false;
  const int sx = int(x / (double(w) / pw));
  const int sy = int(y / (double(h) / ph));
  if (sx < 0 || sy < 0 || sx >= pw || sy >= ph) return false;
  // An alpha picture's opacity plays the part of the mask: opaque is black, transparent white.
  int r = 0, g = 0, b = 0;
  if (picture->HasAlphaChannel()) {
    r = g = b = 255 - qAlpha(picture->Image().pixel(sx, sy));
  } else {
    const PicturePtr mask = picture->Mask();
    if (!mask) return false;
    const Color c = mask->Pixel(sx, sy);
    r = c.red, g = c.green, b = c.blue;
  }
  const bool white = r == 255 && g == 255 && b == 255;
  return !white && (r + g + b) / 3 < 250;
}
