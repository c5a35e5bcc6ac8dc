/*
 * Turns a paint's sizes into whole-number places for everything a list row shows, keeping nothing
 * between calls, so the caller carries each result on to the next function. The row height comes
 * first, since text fitting, scrolling and the picture rectangles take it as input. The total
 * height from ScrollFor and the width from ScrollBarWidth then size the thumb in ThumbFor. Along a
 * row, CheckBoxFor moves the indent right while ArrowFor and RightLimitAfterAddButton move the
 * right limit left, so what is placed afterwards needs the updated value.
 */
#include "controls/LargeListListGeometry.h"

#include <algorithm>

#include "core/GlobalModule_Pictures.h"

namespace LargeListListGeometry {

std::optional<QRect> PaintArea(int surfaceWidth, int surfaceHeight, int x, int y, int width, int height) {
  if (x == -1 && y == -1 && width == -1 && height == -1) return QRect(0, 0, surfaceWidth, surfaceHeight);
  // Strict comparisons let an area that merely touches a surface edge through. The area is
  // returned unclipped and may reach past the surface.
  if (surfaceHeight < y || y + height < 0 || surfaceWidth < x || x + width < 0) return std::nullopt;
  return QRect(x, y, width, height);
}

int RowHeight(int textScaled, double scaleMultiplier, bool autofit, int height, int footerSpace, int rowCount) {
  int rowHeight = int(textScaled * scaleMultiplier);
  if (autofit && rowCount > 0) {
    // With height 400, footer 40 and 10 rows, fit is 36, so a 30 high row grows to 36. A footer
    // taller than the control makes fit negative, which changes nothing.
    const int fit = int((height - footerSpace) / double(rowCount));
    if (rowHeight < fit) rowHeight = fit;
  }
  // The control's own height wins over the minimum.
  if (height < rowHeight) return height;
  return std::max(rowHeight, kMinRowHeight);
}

double FitTextSize(int rowHeight, const std::function<double(double)>& textHeightAt) {
  // A font whose line stops growing must not hold the paint: no row needs a size beyond its height
  // many times over.
  const double limit = std::max(1, rowHeight) * 4.0 + 8;
  double size = 1;
  while (textHeightAt(size) < rowHeight && size < limit) size += 1;
  if (rowHeight < textHeightAt(size)) size = std::max(size - 2, 1.0);
  return size;
}

int TextBaseline(int rowHeight, double textHeight, double textAscent) {
  return int((rowHeight / 2.0 - textHeight / 2.0 + textAscent) * 0.98);
}

Scroll ScrollFor(int rowHeight, int visibleRows, int height, int footerSpace, double position) {
  Scroll s;
  s.totalRowsHeight = rowHeight * visibleRows;
  // Zero when the rows fit, which also pins the offset to 0. 100 rows of 30 in height 400 with
  // footer 40 give 3000 - 360 = 2640, and position 0.5 gives offset 1320.
  s.scrollMax = std::max(s.totalRowsHeight - (height - footerSpace), 0);
  s.scrollOffset = int(std::clamp(position, 0.0, 1.0) * s.scrollMax);
  return s;
}

int ScrollBarWidth(int rowHeight) { return int(std::max(rowHeight / 2.0, 8.0)); }

Thumb ThumbFor(int height, int totalRowsHeight, int scrollBarWidth, double position) {
  Thumb t;
  const double track = height - 4;
  // The thumb takes the share of the track that the track has of the rows: height 404 and 1600 of
  // rows give 400 / 1600 * 400 = 100, leaving a travel of 300.
  const double share = totalRowsHeight > 0 ? track / totalRowsHeight * track : 0;
  t.length = int(std::max(share, double(scrollBarWidth)));
  t.travel = int(track) - t.length;
  // Travel is negative when the thumb is longer than the track, so the lower limit is applied last
  // and top ends at 0.
  t.top = int(std::max(std::min(position * t.travel, double(t.travel)), 0.0));
  return t;
}

ProgressBar ProgressBarFor(int progress, int width, int subBottom, int a) {
  ProgressBar bar;
  // -2 and below draw nothing, while -1 and 0 draw the outline without a fill.
  if (progress <= -2) return bar;
  bar.hasOutline = true;
  bar.outline = QRect(int(width * 0.25), subBottom + a, int(width / 2.0), a);
  if (progress > 0) {
    const double percent = std::min(progress, 100);
    const int fillWidth = std::max(0, int(width / 2.0 * (percent / 100) - 4));
    bar.fill = QRect(int(2 + width * 0.25), subBottom + 2 + a, fillWidth, std::max(0, a - 4));
  }
  return bar;
}

int IndentWidth(int indent, int itemHeight) { return int(indent / 3.0 * itemHeight); }

QRect IconRect(QSize picture, int rowHeight, int indentWidth, int rowTop) {
  if (picture.width() <= 0 || picture.height() <= 0) return QRect();
  const double box = rowHeight - 4;
  // The tighter side decides, and small pictures are enlarged too. An 80x40 picture in a row of 44
  // has box 40 and factor 0.5, giving 40x20.
  const double s = std::min(box / picture.height(), box / picture.width());
  const int w = int(picture.width() * s);
  const int h = int(picture.height() * s);
  const int x = int(indentWidth + (rowHeight / 2.0 - w / 2.0));
  const int y = int((rowHeight / 2.0 - h / 2.0) + rowTop);
  return QRect(x, y, w, h);
}

double IconCacheFactor(QSize picture, int iconWH) {
  if (picture.width() <= 0 || picture.height() <= 0) return 0;
  return std::min(double(iconWH) / picture.height(), double(iconWH) / picture.width());
}

int DotSize(int rowHeight) { return int(std::max(rowHeight * 0.3, 4.0)); }

Arrow ArrowFor(int rowHeight, QSize art, int rightLimit, int rowTop) {
  Arrow a;
  a.height = int(rowHeight * 0.5);
  a.width = art.height() > 0 ? int(art.width() * (double(a.height) / art.height())) : 0;
  a.x = int((rightLimit - a.width) - std::max(rowHeight * 0.09, 2.0));
  a.y = int(rowTop + rowHeight / 2.0 - a.height / 2.0);
  a.rightLimit = int(a.x - std::max(rowHeight * 0.035, 2.0));
  return a;
}

QRect PlayButtonRect(QSize pixels, int multiple, int rowHeight, int itemHeight, int indentWidth, int rowTop) {
  const double w = double(pixels.width()) / multiple;
  const double h = double(pixels.height()) / multiple;
  int o = int(rowHeight * 0.58 - h / 2);
  // In a row and item of 40, a 32 high button sits at 7 and ends at 39; a 36 high one would start
  // at 5 and end at 41, so it moves to 0.
  if (o + h > itemHeight) o = 0;
  const int x = int(indentWidth + (rowHeight / 2.0 - w / 2) + 1);
  return QRect(x, rowTop + o, int(w), int(h));
}

QRect AddButtonRect(QSize pixels, int multiple, int rowHeight, int rowsWidth, int rowTop) {
  const double w = double(pixels.width()) / multiple;
  const double h = double(pixels.height()) / multiple;
  const int o = int(rowHeight * 0.5 - h / 2);
  return QRect(int(rowsWidth - w - 2), rowTop + o, int(w), int(h));
}

int RightLimitAfterAddButton(int rightLimit, QSize pixels, int multiple) {
  return int(rightLimit - double(pixels.width()) / multiple - 4);
}

CheckBox CheckBoxFor(int itemHeight, int rowHeight, int indentWidth, int rowTop) {
  CheckBox box;
  box.size = int(std::max(itemHeight / 2.0, 6.0));
  box.indentWidth = int(indentWidth + box.size * 1.4);
  // x builds on the indent just computed, not the one passed in.
  box.rect =
      QRect(int(box.indentWidth + box.size * 0.85), int(rowTop + rowHeight / 2.0 - box.size / 2.0), box.size, box.size);
  return box;
}

TextLayout ChooseTextLayout(int rowTextSize, const QString& note, const QString& subTitle, bool infoUnderTitle) {
  TextLayout t{subTitle, note, false};
  if (infoUnderTitle && !t.noteText.isEmpty() && t.subText.isEmpty()) {
    // singleLine stays false here, because the note now fills the subtitle line.
    std::swap(t.subText, t.noteText);
  } else {
    t.singleLine = t.subText.isEmpty();
  }
  // Small rows have room for one line: a lone subtitle takes the note's place.
  if (rowTextSize <= kSingleLineTextSize && t.noteText.isEmpty() && !t.subText.isEmpty()) {
    // This also undoes the swap above for a lone note on a small row. With both texts present,
    // nothing moves.
    t.singleLine = true;
    std::swap(t.subText, t.noteText);
  }
  return t;
}

double TitleAloneTextSize(int rowTextSize) { return rowTextSize; }
double TwoLineTextSize(int rowTextSize) { return rowTextSize / 2.0; }
double OneLineTextSize(int rowTextSize) { return std::max(rowTextSize / 2.0, 11.0); }
double NoteTextSize(int rowTextSize) { return std::max(rowTextSize / 3.0, 11.0); }

// The order of the tests is the priority: a selected row under the pointer gets slot 0, not 2.
int ScrollerSlot(int row, int listIndex, bool highlighted, int mouseInRow) {
  if (row == listIndex) return 0;
  if (highlighted) return 1;
  if (row == mouseInRow) return 2;
  return -1;
}

Divider DividerFor(int row, int lastRow, bool hasDivider, bool previousHasDivider) {
  // A row's own divider wins over the previous row's, and the last row never draws its own.
  if (hasDivider && row < lastRow) return Divider::Bottom;
  if (row > 0 && previousHasDivider) return Divider::Top;
  return Divider::None;
}

Color SubColor(Color text, Color background) {
  return Color::Rgb((text.red + background.red) / 2, (text.green + background.green) / 2,
                    (text.blue + background.blue) / 2);
}

Color StripeColor(bool themeIsDark, Color listBackColor) {
  return GlobalModule::MixColors(themeIsDark ? Color::FromHex(0xFFFFFF) : Color::FromHex(0x2B69D0), listBackColor,
                                 0.07);
}

bool InPlayZone(int x, int indent, int itemHeight) { return x >= 1 && x < itemHeight + (indent / 3.0) * itemHeight; }

// Both ends are exclusive: a picture 40 pixels wide at multiple 2 with the scroll bar at 300
// covers x 281 to 299.
bool InAddZone(int x, int scrollbarX, int addPixelWidth, int multiple) {
  const double w = double(addPixelWidth) / std::max(1, multiple);
  return scrollbarX - w < x && x < scrollbarX;
}

QString LaunchCaption(bool registered, qint64 ticksSinceLaunch, bool playerStarting) {
  const bool recent = ticksSinceLaunch >= 1 && ticksSinceLaunch <= 119;
  // playerStarting is enough by itself, even before the button is registered.
  return (registered && recent) || playerStarting ? kLaunchStartingCaption : kLaunchCaption;
}

QRect LaunchButtonRect(QRect area, int textWidth, int textHeight) {
  const int left = int(area.x() + (area.width() / 2.0 - textWidth / 2.0));
  const int top = int(area.y() + (area.height() / 2.0 - textHeight / 2.0));
  return QRect(left, top, textWidth, textHeight);
}

}  // namespace LargeListListGeometry
