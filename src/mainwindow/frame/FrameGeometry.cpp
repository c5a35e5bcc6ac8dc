#include "mainwindow/frame/FrameGeometry.h"

#include <algorithm>
#include <cmath>

namespace FrameGeometry {

namespace {

// Floating point to a whole pixel: toward zero.
int Trunc(double v) { return int(std::trunc(v)); }
int NonNegative(int v) { return std::max(v, 0); }
QRect Sized(int left, int top, int width, int height) {
  return QRect(left, top, NonNegative(width), NonNegative(height));
}

}  // namespace

bool SidebarPresent(const Input& in) { return in.browserOpen || in.showInfo; }

bool InfoPaneShown(const Input& in) { return in.showInfo && (!in.kioskMode || in.kioskAllowInfo); }

int BrowserOrientation(const Input& in) {
  if (in.storedOrientation != 0) return int(in.storedOrientation);
  return in.myHeight < in.myWidth ? 1 : 2;
}

int ViewWidth(const Input& in) {
  if (!SidebarPresent(in) || BrowserOrientation(in) != 1) return NonNegative(in.myWidth);
  // The toggle animation moves the boundary freely: no minimum while it runs.
  if (in.animSidebarAll) return NonNegative(Trunc(in.myWidth * in.animSidebarAllStage));
  const int a = Trunc(in.myWidth * in.shareHorizontal);
  if (a > 0 && a < kMinViewWidth) return kMinViewWidth;
  if (in.myWidth - a < kMinSidebarWidth) return NonNegative(in.myWidth - kMinSidebarWidth);
  return NonNegative(a);
}

int ViewHeight(const Input& in) {
  const int bar = in.bar.height();
  if (!SidebarPresent(in) || BrowserOrientation(in) != 2) return NonNegative(in.myHeight - bar);
  int a;
  if (in.animSidebarAll) {
    a = Trunc(in.myHeight * in.animSidebarAllStage);
  } else {
    a = Trunc(in.myHeight * in.shareVertical);
    if (in.myHeight - a < kMinSidebarHeight) a = in.myHeight - kMinSidebarHeight;
  }
  // The sidebar below always keeps room for the navigation bar and the control bar.
  return NonNegative(std::min(NonNegative(a), in.myHeight - bar - in.navHeight));
}

int FooterHeight(const Input& in, bool freeWhenHidden) {
  if (in.barVisible) return in.bar.height();
  if (in.playerAlone && BrowserOrientation(in) != 1) return in.player.height() + 5;
  if (freeWhenHidden) return 0;
  return in.bar.height();
}

double PullInfoWidth(const Input& in) { return in.animSidebarStack ? in.animSidebarStackValue : in.viewInfoWidth; }

double PullInfoHeight(const Input& in) { return in.animSidebarStack ? in.animSidebarStackValue : in.viewInfoHeight; }

// The sidebar rectangle follows the live window size and the orientation only.
int InfoWidth(const Input& in) {
  if (BrowserOrientation(in) == 1) return NonNegative(in.windowWidth - ViewWidth(in));
  return NonNegative(in.windowWidth);
}

int InfoX(const Input& in) { return BrowserOrientation(in) == 1 ? in.windowWidth - InfoWidth(in) : 0; }

int InfoY(const Input& in) { return BrowserOrientation(in) == 1 ? 0 : ViewHeight(in); }

int InfoHeight(const Input& in) {
  int bottom = in.windowHeight;
  if (in.barVisible) {
    bottom = in.bar.top();
  } else if (in.playerAlone && BrowserOrientation(in) != 1) {
    bottom = in.player.top();
  }
  return NonNegative(bottom - InfoY(in));
}

QRect MessageRect(int myWidth, int vw) {
  const int width = NonNegative(Trunc(std::min(myWidth / 2.0, vw * 0.9)));
  return QRect(Trunc(vw / 2.0 - width / 2.0), 0, width, 0);
}

QRect BezelRect(int vw, int vh) {
  const int side = std::min({Trunc((vw + vh) * 0.2), std::max(0, vw - 10), std::max(0, vh - 10)});
  if (vh < 2 || vw < 2) return QRect(kParkedBezel, kParkedBezel, NonNegative(side), NonNegative(side));
  return Sized(Trunc(vw / 2.0 - side / 2.0), Trunc(vh / 2.0 - side / 2.0), side, side);
}

QRect RatingRect(int vw, int vh, int textAlign) {
  const int h = NonNegative(Trunc((vw + vh) * 0.025));
  const int width = 6 * h;
  // Its bottom edge stays 0.15 of its height above the view's bottom edge.
  const int top = Trunc(vh - h - 0.15 * h);
  const int left = textAlign == 1 ? kBorder : NonNegative(vw - 2 * kBorder - width);
  return Sized(left, top, width, h);
}

QRect TrackViewRect(int vw, int vh) { return Sized(0, 0, vw - kBorder, vh - kBorder); }

Splitter BrowserSplitter(const Input& in) {
  if (BrowserOrientation(in) == 1) {
    // Straddles the boundary: one pixel over the track view, two over the sidebar.
    const int height = in.barVisible ? in.bar.top() : in.myHeight;
    return {Sized(ViewWidth(in) - 1, 0, 3, height), true};
  }
  return {Sized(0, in.viewTop + in.viewHeight, in.myWidth, 5), false};
}

LyricsLayout AlignLyrics(const Input& in, int navBarHeight) {
  LyricsLayout out;
  const int o = BrowserOrientation(in);
  int left, top, width;
  if (o == 1) {
    left = ViewWidth(in);
    width = in.myWidth - left;
    // The info pane starts where the browser pane ends, never above the navigation bar; with the
    // browser closed it starts one pixel above the window.
    top = in.browserOpen ? Trunc(std::max<double>(in.navHeight, std::min<double>(in.myHeight - FooterHeight(in, true),
                                                                                 in.myHeight * PullInfoHeight(in))))
                         : -1;
  } else {
    top = in.viewTop + in.viewHeight;
    left = 0;
    width = in.browserOpen ? int(std::ceil(in.myWidth * PullInfoWidth(in))) : in.myWidth;
  }
  const int height = in.myHeight - FooterHeight(in, true) - top;
  out.pane = Sized(left, top, width, height);
  if (in.browserOpen) {
    out.placeSplitter = true;
    if (o == 1) {
      out.splitter = {Sized(out.pane.left(), out.pane.top(), out.pane.width(), 4), false};
    } else {
      out.splitter = {Sized(out.pane.left() + out.pane.width(), out.pane.top(), 2, out.pane.height()), true};
    }
  }
  out.navHeight = navBarHeight;
  out.borderLeft = o == 1;
  out.borderBottom = o == 2 && !in.barVisible && !in.playerAlone;
  // The part of the pane that lies where the bar stands when shown: the pane scrolls it clear.
  out.footerSpace = NonNegative(out.pane.top() + out.pane.height() - (in.myHeight - in.bar.height()));
  return out;
}

BrowserLayout AlignBrowser(const Input& in, int navBarHeight, bool showKeyboard) {
  BrowserLayout out;
  const int o = BrowserOrientation(in);
  const int top = o == 1 ? 0 : in.viewTop + in.viewHeight;
  const int sidebarWidth = o == 1 ? in.myWidth - ViewWidth(in) : in.myWidth;
  const int available = in.myHeight - top - FooterHeight(in, true);
  int height = available;
  int width = sidebarWidth;
  if (in.showInfo && o == 1) {
    height = Trunc(std::max<double>(navBarHeight, std::min<double>(available, in.myHeight * PullInfoHeight(in))));
  } else if (in.showInfo) {
    // 1 - share is taken in floating point and the product floored: 1000 x (1 - 0.55) gives 449.
    width = int(std::floor(sidebarWidth * (1 - PullInfoWidth(in))));
  }
  width = NonNegative(width);
  height = NonNegative(height);
  out.pane = QRect(in.myWidth - width, top, width, height);
  out.nav = QRect(out.pane.left(), top, width, NonNegative(navBarHeight));
  out.borderLeft = o == 1 || (o == 2 && in.showInfo);
  int listTop = out.nav.top() + out.nav.height();
  out.keyboardShown = showKeyboard;
  if (showKeyboard) {
    const int keyboardHeight = Trunc(std::min(width / 2.0, height / 3.0));
    out.keyboard = QRect(out.pane.left(), listTop, width, keyboardHeight);
    listTop += keyboardHeight;
  }
  out.list = Sized(out.pane.left(), listTop, width, top + height - listTop);
  return out;
}

}  // namespace FrameGeometry
