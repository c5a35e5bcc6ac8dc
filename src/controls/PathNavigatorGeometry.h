#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The navigation bar's layout as plain values, in device pixels: where the action button, the
// path levels and the search box go, how wide each level may be, which button a point hits and
// what the action menu lists. The control only gathers its size and pictures and applies these,
// so the rules are pinned by tables of cases with a text measure of round numbers.
namespace PathNavigatorGeometry {

// Button codes: a level's index, or one of these.
inline constexpr int kActionButton = -4;
inline constexpr int kNoButton = -10;

// One registered button rectangle.
struct ButtonRect {
  qint64 x = 0, y = 0, w = 0, h = 0;
  int code = kNoButton;
};
using ButtonTable = std::vector<ButtonRect>;

// Registers a code's rectangle: appended when the code is new, else its first row is overwritten.
void UpdateButton(ButtonTable& table, int code, qint64 x, qint64 y, qint64 w, qint64 h);

// The fixed parts of one draw of a bar `widthPoints` x `heightPoints` at pixel multiple `r`.
struct Bar {
  qint64 W = 0, H = 0;  // the bar in pixels
  qint64 h = 0;         // the height of the action button and of every level
  qint64 y = 0;         // the top of every button
  qint64 A = 0;         // the action button's left edge
  qint64 L = 0;         // the left edge of the path strip
  qint64 searchX = 0;   // the search box's left edge (W without a search box)
  qint64 avail = 0;     // the width offered to the path strip
};
Bar LayOut(int widthPoints, int heightPoints, int r, int searchField);
// The search box's width at least, in bar heights: the field's cue "Search" and the magnifier fit in it.
inline constexpr qint64 kSearchBoxLeastHeights = 3;
// The search box's left edge: the box takes six bar heights or the right quarter of the bar,
// whichever is narrower, but no less than kSearchBoxLeastHeights bar heights as long as the
// action button keeps a bar height; W when there is no search box.
qint64 SearchX(qint64 W, qint64 H, int searchField);
// The button height in a bar `H` pixels high.
qint64 ButtonHeight(qint64 H);

// The width of a label at the level text size, fractional.
using LabelWidth = std::function<double(const QString& label)>;
// Each level's width within `maxWidth`: the selected level is given room first, the others an
// equal share of the rest, the last one what is left. Empty when `h` or `maxWidth` is not
// positive or there are no levels.
std::vector<qint64> LevelWidths(const QStringList& labels, qint64 selected, qint64 h, qint64 maxWidth,
                                const LabelWidth& width);
// The room a level keeps for its margins and, after the first, for the notch at its left end.
qint64 LevelMargin(int level, qint64 h);

// The path strip: levels drawn left to right, each overlapping the one before by h \ 2 + r, and
// the whole strip squeezed by `f` when it is wider than the room offered.
struct Strip {
  qint64 S = 0;                   // unsqueezed width
  double f = 0;                   // squeeze factor, 0..1; 0 leaves the strip out
  std::vector<qint64> lefts;      // each level's left in the unsqueezed strip; -1 for a level without picture
  qint64 end = 0;                 // the running left after the last level
  std::vector<ButtonRect> rects;  // the registered rectangles, in level order
};
// `widths` holds each level's picture width, 0 for a level without a picture (it takes no room).
Strip LayOutStrip(const std::vector<qint64>& widths, qint64 h, qint64 r, qint64 L, qint64 y, qint64 avail);

// Whether a level's picture is opaque at a pixel of it; anything outside the picture is not.
using LevelOpaque = std::function<bool(int level, qint64 x, qint64 y)>;
// The code of the button under the pixel (px, py): the last registered rectangle first, edges
// inside; a level counts only where its picture is opaque, so a point in the cut-away left end of
// a level falls through to the level before it.
int MouseInButton(const ButtonTable& table, qint64 px, qint64 py, const LevelOpaque& opaque);

// The search field's height in points in a bar `heightPoints` high, and its left edge in points.
int SearchBoxHeight(int heightPoints);
int SearchBoxX(qint64 searchX, int r);

// One item of the action menu.
struct MenuItem {
  enum Kind { Level, Separator, Locate, ViewList, ViewGrid };
  Kind kind = Separator;
  QString text;    // "&" doubled in titles
  int index = -1;  // the level of a Level item
  bool checked = false;
};
// What the menu is built from.
struct MenuState {
  QStringList titles;
  int selected = 0;
  bool kiosk = false;
  bool kioskShowsPlaylists = false;  // the kiosk browser lists playlists
  bool playlistBanned = false;       // the player's current playlist is on the kiosk black list
  QString view;                      // the current path's view: "list" or "hybrid"
};
std::vector<MenuItem> ActionMenuItems(const MenuState& state);

}  // namespace PathNavigatorGeometry
