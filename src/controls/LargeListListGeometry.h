#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Color.h"

// The list view's paint arithmetic as plain functions of plain values: row and text metrics, the
// scroll bar, where each picture of a row goes, which texts a row shows and at what size. Divisions
// are real; int( ) truncates toward zero wherever a coordinate or size is kept, as the painter does.
namespace LargeListListGeometry {

// The area a paint covers: the whole surface for -1 four times, else the area as given; none when it
// lies wholly outside the surface.
std::optional<QRect> PaintArea(int surfaceWidth, int surfaceHeight, int x, int y, int width, int height);

// Rows are never lower than this unless the control itself is lower.
inline constexpr int kMinRowHeight = 16;

// The row pitch: the base text size at the list's scale, grown to share the height with autofit
// (never shrunk), then no higher than the control and no lower than 16.
int RowHeight(int textScaled, double scaleMultiplier, bool autofit, int height, int footerSpace, int rowCount);

// The largest whole text size whose line fits the row: counted up from 1 while the line is lower
// than the row, then two back when it overshot. `textHeightAt` gives the line height at a size.
double FitTextSize(int rowHeight, const std::function<double(double size)>& textHeightAt);
// The baseline of one line of row text inside a row, from the line's metrics at the fitted size.
int TextBaseline(int rowHeight, double textHeight, double textAscent);

struct Scroll {
  int totalRowsHeight = 0;
  int scrollMax = 0;
  int scrollOffset = 0;
};
// The scroll range and offset; the position counts as limited to 0..1 without being changed.
Scroll ScrollFor(int rowHeight, int visibleRows, int height, int footerSpace, double position);
// Width of the thumb, shown only while the rows can scroll.
int ScrollBarWidth(int rowHeight);

struct Thumb {
  int length = 0;  // never shorter than its width
  int travel = 0;
  int top = 0;  // relative to the track's top
};
// The thumb on a track of height - 4. With no rows to share the track (a footer taller than the
// control) the thumb takes its shortest length instead of dividing by nothing.
Thumb ThumbFor(int height, int totalRowsHeight, int scrollBarWidth, double position);

// The empty state's progress bar at `a` points high below `subBottom`: the outline, and the fill
// (empty when there is none). The percentage is taken as 0..100 and no width goes below 0.
struct ProgressBar {
  QRect outline;
  QRect fill;
  bool hasOutline = false;
};
ProgressBar ProgressBarFor(int progress, int width, int subBottom, int a);

// x of a row's content for its indent level: three levels make one row height.
int IndentWidth(int indent, int itemHeight);

// The icon fitted, proportions kept, into the square of side rowHeight - 4 centred in the icon
// square at indentWidth. Empty for a picture without width or height.
QRect IconRect(QSize picture, int rowHeight, int indentWidth, int rowTop);
// The factor that scales an icon into an iconWH pixel square; 0 for a picture without size.
double IconCacheFactor(QSize picture, int iconWH);
// Edge of the unplayed dot.
int DotSize(int rowHeight);

struct Arrow {
  int width = 0, height = 0;  // points
  int x = 0, y = 0;
  int rightLimit = 0;  // what is left to the row's texts
};
// The directory arrow at the right end of the row, from the artwork's proportions.
Arrow ArrowFor(int rowHeight, QSize art, int rightLimit, int rowTop);

// A picture of `pixels` at `multiple` drawn in points: its drawn rectangle.
// The play button over the icon square, a little below the middle; at the row's top when it would
// reach below the row.
QRect PlayButtonRect(QSize pixels, int multiple, int rowHeight, int itemHeight, int indentWidth, int rowTop);
// The add-kind button against the right of the row band, and what it leaves of rightLimit.
QRect AddButtonRect(QSize pixels, int multiple, int rowHeight, int rowsWidth, int rowTop);
int RightLimitAfterAddButton(int rightLimit, QSize pixels, int multiple);

struct CheckBox {
  int size = 0;
  int indentWidth = 0;  // the row's content moved past the box
  QRect rect;
};
CheckBox CheckBoxFor(int itemHeight, int rowHeight, int indentWidth, int rowTop);

// Which texts a row shows where, from its subtitle and note, the row's text size and the setting
// that puts a lone note under the title.
struct TextLayout {
  QString subText;
  QString noteText;
  bool singleLine = false;  // no subtitle line: the note is the second text the marquee scrolls
};
TextLayout ChooseTextLayout(int rowTextSize, const QString& note, const QString& subTitle, bool infoUnderTitle);
// Rows up to this text size get a single line of text.
inline constexpr int kSingleLineTextSize = 23;
// Text sizes: the title alone, title and subtitle on two lines, on one line, and the note.
double TitleAloneTextSize(int rowTextSize);
double TwoLineTextSize(int rowTextSize);
double OneLineTextSize(int rowTextSize);
double NoteTextSize(int rowTextSize);

// The marquee slot of a row: 0 selected, 1 highlighted, 2 under the pointer, -1 none.
int ScrollerSlot(int row, int listIndex, bool highlighted, int mouseInRow);

// The half of a divider rule a row draws: along its bottom, along its top, or none.
enum class Divider { None, Bottom, Top };
Divider DividerFor(int row, int lastRow, bool hasDivider, bool previousHasDivider);

// Halfway between the text colour and the row's background, opaque.
Color SubColor(Color text, Color background);
// The stripe colour: 7 % white (dark theme) or selection blue (light) over the list background.
Color StripeColor(bool themeIsDark, Color listBackColor);

// Hover zones. The play button covers the row's left end, one row height plus the indent wide; the
// add button a strip as wide as its drawn picture just left of the scroll bar.
bool InPlayZone(int x, int indent, int itemHeight);
bool InAddZone(int x, int scrollbarX, int addPixelWidth, int multiple);

// The launch button's caption: its starting text on paints 1 to 119 ticks after a launch attempt
// once the button has been registered, and whenever the player launched is still coming up (also on
// the list's first paint: a player starting is never offered to be started, for a frame either).
QString LaunchCaption(bool registered, qint64 ticksSinceLaunch, bool playerStarting = false);
inline const QString kLaunchCaption = QStringLiteral("Start iTunes");
inline const QString kLaunchStartingCaption = QStringLiteral("Starting iTunes...");
inline const QString kLaunchButtonType = QStringLiteral("open_itunes");
// The caption's rectangle centred in an area.
QRect LaunchButtonRect(QRect area, int textWidth, int textHeight);

}  // namespace LargeListListGeometry
