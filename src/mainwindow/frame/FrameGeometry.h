#pragma once
#include <QRect>
#include <QtGlobal>

// The main window's geometry as plain functions of a small description of the window: its
// recorded size, the panes that are open, the shares the user dragged, and the bounds of the
// control bar and the navigation bar as they stand. The window gathers a FrameGeometry::Input,
// these functions compute, and the layout applies the results; nothing here touches a widget.
//
// Every value computed in floating point and kept as a whole pixel is truncated toward zero.
// No width or height that comes out of here is negative: a pane share of 0 or a window smaller
// than the bar gives empty controls, never negative ones.
namespace FrameGeometry {

constexpr int kBorder = 3;         // the track display leaves this much of the view undrawn
constexpr int kMinViewWidth = 84;  // a narrower (but not empty) track view is widened to this
constexpr int kMinSidebarWidth = 100;
constexpr int kMinSidebarHeight = 90;
constexpr int kParkedBezel = -900;  // where the bezel waits while the view is too small for it

struct Input {
  int myWidth = 0;  // the content size as the resize events recorded it
  int myHeight = 0;
  int windowWidth = 0;  // the content area's live size, read by the sidebar rectangle only
  int windowHeight = 0;
  qint64 storedOrientation = 0;  // 0 automatic, 1 side by side, 2 top and bottom
  bool browserOpen = false;
  bool showInfo = false;
  bool kioskMode = false;
  bool kioskAllowInfo = false;
  double shareHorizontal = 0.5;  // the track view's share of the width, side by side
  double shareVertical = 0.5;    // the track view's share of the height, top and bottom
  double viewInfoHeight = 0.45;  // the browser pane's share of the height, side by side
  double viewInfoWidth = 0.55;   // the info pane's share of the width, top and bottom
  bool animSidebarAll = false;   // while set, its stage replaces the track view's share
  double animSidebarAllStage = 0;
  bool animSidebarStack = false;  // while set, its value replaces the browser/info split
  double animSidebarStackValue = 0;
  QRect bar;  // cPlaybackControls, window coordinates
  bool barVisible = true;
  QRect player;              // cPlayer, window coordinates
  bool playerAlone = false;  // cPlayer has no parent control
  int navHeight = 0;         // the navigation bar's present height
  int viewTop = 0;           // the view canvas's Top and Height (the control bar sets the height)
  int viewHeight = 0;
};

// ---- Queries.
bool SidebarPresent(const Input& in);
// The info pane shows when it is switched on and kiosk mode allows it.
bool InfoPaneShown(const Input& in);
// 1 side by side, 2 top and bottom; automatic is side by side only while wider than high.
int BrowserOrientation(const Input& in);
int ViewWidth(const Input& in);
int ViewHeight(const Input& in);
// The height kept free at the bottom for the control bar; `freeWhenHidden` lets a hidden bar give
// its room to the panes.
int FooterHeight(const Input& in, bool freeWhenHidden);
double PullInfoWidth(const Input& in);
double PullInfoHeight(const Input& in);
int InfoX(const Input& in);
int InfoY(const Input& in);
int InfoWidth(const Input& in);
int InfoHeight(const Input& in);

// ---- Overlays over the track view (vw x vh).
// The message strip's Left, Top and Width; its height follows from its text.
QRect MessageRect(int myWidth, int vw);
QRect BezelRect(int vw, int vh);
// textAlign 1 puts the stars at the left, else at the right.
QRect RatingRect(int vw, int vh, int textAlign);
QRect TrackViewRect(int vw, int vh);

// The sidebar splitter: a thin band along the boundary between the track view and the sidebar.
struct Splitter {
  QRect rect;
  bool eastWest = false;  // the cursor: east-west for a vertical band, north-south for a horizontal one
};
Splitter BrowserSplitter(const Input& in);

// ---- The info (lyrics) pane.
struct LyricsLayout {
  QRect pane;
  bool placeSplitter = false;  // the splitter keeps its last bounds while the browser is closed
  Splitter splitter;
  int navHeight = 0;
  bool borderLeft = false;
  bool borderBottom = false;
  int footerSpace = 0;
};
// navBarHeight: the navigation bar's height for the window size (GetNavBarHeight).
LyricsLayout AlignLyrics(const Input& in, int navBarHeight);

// ---- The browser pane.
struct BrowserLayout {
  QRect pane;
  QRect nav;
  bool keyboardShown = false;
  QRect keyboard;
  QRect list;
  bool borderLeft = false;
};
// navBarHeight: the navigation bar's height for the window size; showKeyboard: the on-screen
// keyboard is wanted (always-on setting and the focus on the search field or the keyboard).
BrowserLayout AlignBrowser(const Input& in, int navBarHeight, bool showKeyboard);

}  // namespace FrameGeometry
