#pragma once
#include <QRect>
#include <array>

// The control bar's layout as a plain function: from the window's size, the interface scale,
// kiosk permissions and the Display toggles to the rectangle and visibility of every control of
// the bar, in window coordinates. The window gathers a BarLayout::Input, Compute decides, and
// the window applies the result (PlayerBar::UpdatePlayer); nothing here touches a widget.
//
// Every Double kept as a whole pixel is truncated toward zero, as the bar's arithmetic relies on.
namespace BarLayout {

// The bar's optional buttons in the order of their turns: as the window narrows they drop from
// the end of this list first.
enum Optional { kShuffle = 0, kLoop, kBrowser, kInfo, kLinks, kTunemarks, kRecent, kOptionalCount };

// An optional button must leave strictly more than this many row heights free between the cursors.
constexpr double kRoomThreshold = 7.5;
// Outside kiosk mode the contextual-menu button stays hidden at this place in the bar, so that the
// floating position bar's ends (which follow it in full screen) are well defined.
constexpr int kMenuButtonInset = 5;
constexpr int kMenuButtonWidth = 23;

struct Input {
  int myWidth = 0;
  int myHeight = 0;
  double uiScale = 100;  // percent
  bool showAutoHideItems = false;
  bool showPosition = false;    // the bar stays up whatever the auto-hide state
  bool alwaysShowTime = false;  // a hidden bar leaves the position bar floating
  bool kioskMode = false;
  bool kioskAllowControl = false;
  bool kioskHasBrowser = false;
  bool kioskAllowInfo = false;
  // The Display menu's toggles, in the order of Optional (shuffle and repeat share one).
  bool viewShuffleLoop = false;
  bool viewBrowser = false;
  bool viewInfo = false;
  bool viewLinks = false;
  bool viewTunemarks = false;
  bool viewRecent = false;
  bool displayFullscreen = false;
  int viewWidth = 0;
  int volumeContainerLeft = 0;
  int volumeContainerWidth = 0;
};

struct Place {
  QRect rect;
  bool visible = false;
};

enum class PlayerMode {
  Docked,     // inside the bar, enabled
  Floating,   // no parent, not enabled, at the foot of the window
  Unchanged,  // the bar is hidden and the time need not stay: the position bar keeps its state
};

struct Result {
  bool show = false;             // the bar is to be shown
  bool controlsAllowed = false;  // transport and volume are permitted
  int H = 0;                     // the bar's height
  int b = 0;                     // a picture button's width
  int h = 0;                     // the row height the room test counts in
  QRect bar;
  // In kiosk mode the contextual-menu button leaves the bar for the bar's left end.
  bool menuButtonOutOfBar = false;
  Place menuButton;
  // The volume button is placed only while the bar shows; not placed, it is left as it was.
  bool volumePlaced = false;
  Place volume;
  int sliderLeft = 0;
  int sliderWidth = 0;
  // Which optional buttons had their turn (the bar shows), and where.
  bool optionalPlaced = false;
  std::array<Place, kOptionalCount> optional;
  bool transportPlaced = false;
  Place back;
  Place pausePlay;
  Place next;
  PlayerMode player = PlayerMode::Unchanged;
  // Never narrower than 0: a window too narrow for it hides the position bar instead.
  Place playerPlace;
};

Result Compute(const Input& in);

// The transition canvas's height that ends it on the bar, or on the floating position bar.
// `fit` false: the view area's own height is kept (a pane lies under the view).
bool FitsViewToBar(bool barEnabled, bool playerAlone, bool browserOpen, bool showInfo, int orientation);

}  // namespace BarLayout
