/*
 * Works out the control bar's geometry from plain inputs, touching no widget. Compute sets the
 * bar's frame and menu button first, then either floats the position bar, leaves it unchanged, or
 * fills a shown bar. Filling runs on two cursors: x grows from the left end and r shrinks from the
 * right as volume and optional buttons claim room. Transport and position bar share what remains,
 * so the order of the Place calls decides the layout.
 */
#include "mainwindow/playerbar/BarLayout.h"

#include <algorithm>
#include <cmath>

namespace BarLayout {

namespace {

int Trunc(double value) { return int(value); }

// Whether an optional button's Display toggle and the kiosk permissions let it take its turn.
bool Wanted(const Input& in, int button) {
  switch (button) {
    case kShuffle:
    case kLoop:
      return in.viewShuffleLoop && !in.kioskMode;
    case kBrowser:
      return in.viewBrowser && !(in.kioskMode && !in.kioskHasBrowser);
    case kInfo:
      return in.viewInfo && !(in.kioskMode && !in.kioskAllowInfo);
    case kLinks:
      return in.viewLinks && !in.kioskMode;
    case kTunemarks:
      return in.viewTunemarks && !in.kioskMode;
    case kRecent:
      // Kiosk mode does not take the recently played menu away.
      return in.viewRecent;
    default:
      return false;
  }
}

bool FromLeft(int button) { return button == kShuffle || button == kLoop; }

// A square button of `side`, centred on the bar's height.
Place Centred(const QRect& bar, int left, int side) {
  const int top = Trunc(bar.top() + (bar.height() / 2.0 - side / 2.0));
  return {QRect(left, top, side, side), true};
}

// The position bar's place; a negative width (a tall, narrow window at a large scale) becomes 0
// and hides the bar rather than handing a negative size on.
Place PlayerPlace(int left, int top, int width, int height) {
  if (width <= 0) return {QRect(left, top, 0, height), false};
  return {QRect(left, top, width, height), true};
}

void PlaceVolume(const Input& in, Result& out, int& x) {
  out.volumePlaced = true;
  // Without permission x stays put, so later controls close the gap; volumePlaced is already set,
  // so the hidden state still counts as decided.
  if (!out.controlsAllowed) return;
  out.volume = {QRect(x, out.bar.top(), out.b, out.H), true};
  x += out.b;
  const int c = in.volumeContainerWidth;
  int margin = 4;
  // Under 24 pixels the margins shrink to keep 16 for the slider: a container of 20 gives margin 2
  // and width 16.
  if (c - 8 < 16) margin = Trunc(std::max(0.0, (c - 16) / 2.0));
  out.sliderLeft = in.volumeContainerLeft + margin;
  // Rounded down to an even width: a container of 25 leaves 17, which becomes 16.
  out.sliderWidth = Trunc(std::floor((c - 2 * margin) / 2.0) * 2);
}

void PlaceOptional(const Input& in, Result& out, int& x, int& r) {
  out.optionalPlaced = true;
  for (int button = 0; button < kOptionalCount; ++button) {
    // With h at 41 a button needs at least 308 free pixels. A button that is not wanted uses no
    // room, so later ones move up.
    if (!Wanted(in, button) || double(r - x) / out.h <= kRoomThreshold) continue;
    if (FromLeft(button)) {
      out.optional[button] = {QRect(x, out.bar.top(), out.b, out.H), true};
      x += out.b;
    } else {
      out.optional[button] = {QRect(r - out.b, out.bar.top(), out.b, out.H), true};
      r -= out.b;
    }
  }
}

void PlaceTransportAndPlayer(Result& out, int x, int r) {
  const int H = out.H;
  const int g = Trunc(std::max(H * 0.1, 2.0));
  const int s = Trunc(std::max(g / 2.0, 2.0));
  int playerLeft = x + s;
  out.transportPlaced = true;
  // With H at 41, g is 4, s is 2, and the sides are 26, 34 and 26: back starts at x + 2, play at x
  // + 30, next at x + 66, the position bar at x + 96.
  if (out.controlsAllowed) {
    const int playSide = Trunc(std::max(H * 0.85, 26.0));
    const int skipSide = Trunc(std::max(H * 0.65, 24.0));
    out.back = Centred(out.bar, x + s, skipSide);
    out.pausePlay = Centred(out.bar, out.back.rect.left() + skipSide + s, playSide);
    out.next = Centred(out.bar, out.pausePlay.rect.left() + playSide + s, skipSide);
    playerLeft = out.next.rect.left() + skipSide + g;
  }
  out.player = PlayerMode::Docked;
  const int top = Trunc(out.bar.top() + (H / 2.0 - out.h / 2.0));
  out.playerPlace = PlayerPlace(playerLeft, top, r - playerLeft, out.h);
}

void PlaceFloatingPlayer(const Input& in, Result& out) {
  out.player = PlayerMode::Floating;
  int left = 2;
  int width = in.viewWidth - 4;
  // Reads menuButton, so Compute must place that first. Outside kiosk mode the left end is 5 + 23
  // + 2 = 30, with 25 pixels kept free on the right.
  if (in.displayFullscreen) {
    const QRect menu = out.menuButton.rect;
    left = menu.left() + menu.width() + 2;
    width = in.viewWidth - left - menu.width() - 2;
  }
  out.playerPlace = PlayerPlace(left, out.bar.top() + out.H - out.h - 2, width, out.h);
}

}  // namespace

Result Compute(const Input& in) {
  Result out;
  out.show = in.showAutoHideItems || in.showPosition;
  out.controlsAllowed = !(in.kioskMode && !in.kioskAllowControl);

  // The bar's frame is set whether or not it shows, so a hidden bar comes back at the right size.
  out.H = Trunc(std::max(30.0, (in.myWidth + in.myHeight) * 0.02 * (in.uiScale / 100)));
  out.bar = QRect(0, in.myHeight - out.H, in.myWidth, out.H);
  // At 1280 by 800 and 100 percent, H is 41, so 5 percent of the width, 64, is capped to 41.
  out.b = Trunc(std::min<double>(std::max(in.myWidth * 0.05, 16.0), out.H));

  int x = 0;
  if (in.kioskMode) {
    out.menuButtonOutOfBar = true;
    out.menuButton = {QRect(out.bar.left(), out.bar.top(), out.b, out.H), out.show};
    x = out.menuButton.rect.left() + out.menuButton.rect.width();
  } else {
    out.menuButton = {QRect(out.bar.left() + kMenuButtonInset, out.bar.top(), kMenuButtonWidth, out.H), false};
  }
  out.h = Trunc(std::max(out.H, 12));

  if (!out.show) {
    if (in.alwaysShowTime) PlaceFloatingPlayer(in, out);
    return out;
  }
  // One past the last pixel, which QRect::right() would not give.
  int r = out.bar.left() + out.bar.width();
  PlaceVolume(in, out, x);
  PlaceOptional(in, out, x, r);
  PlaceTransportAndPlayer(out, x, r);
  return out;
}

bool FitsViewToBar(bool barEnabled, bool playerAlone, bool browserOpen, bool showInfo, int orientation) {
  return (barEnabled || playerAlone) && (!(browserOpen || showInfo) || orientation == 1);
}

}  // namespace BarLayout
