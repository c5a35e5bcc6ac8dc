/*
 * Works out the navigation bar's layout, hit testing and menu contents from plain numbers and
 * strings, touching no widget or shared state. LayOut fixes the outer parts, LevelWidths divides
 * the width offered to the path, and LayOutStrip turns picture widths into positions, a squeeze
 * factor and rectangles. Those go into a table through UpdateButton, which keeps a code's place
 * when it is registered again. MouseInButton searches that table from the back, so the order of
 * registration decides which of two overlapping levels wins.
 */
#include "controls/PathNavigatorGeometry.h"

#include <algorithm>

namespace PathNavigatorGeometry {

void UpdateButton(ButtonTable& table, int code, qint64 x, qint64 y, qint64 w, qint64 h) {
  for (ButtonRect& row : table) {
    if (row.code == code) {
      row.x = x, row.y = y, row.w = w, row.h = h;
      return;
    }
  }
  table.push_back(ButtonRect{x, y, w, h, code});
}

qint64 ButtonHeight(qint64 H) { return qint64(H * 0.75); }

qint64 SearchX(qint64 W, qint64 H, int searchField) {
  if (searchField == 0) return W;
  // A 1000 x 30 bar gives max(820, 750) = 820, a box of six bar heights. At 400 x 40 it gives 300,
  // which `least` pulls back to 280, three bar heights.
  const qint64 part = qint64(std::max(double(W - 6 * H), 0.75 * double(W)));
  // A quarter of a narrow bar at a large interface scale leaves the field (which grows with the bar's
  // height) room for a letter or two of its cue: the box is at least kSearchBoxLeastHeights bar heights
  // wide, as far as the action button at the bar's left leaves room.
  const qint64 least = W - kSearchBoxLeastHeights * H;
  // The second min is the floor that protects the action button: at 100 x 40 `least` is -20, so
  // the edge stays at 40.
  return std::max(std::min(part, least), std::min(part, H));
}

Bar LayOut(int widthPoints, int heightPoints, int r, int searchField) {
  Bar b;
  b.W = qint64(widthPoints) * r;
  b.H = qint64(heightPoints) * r;
  b.h = ButtonHeight(b.H);
  b.y = qint64(b.H / 2.0 - b.h / 2.0);
  b.A = 4 * qint64(r);
  // The action button is square: its picture is h wide.
  b.L = b.A + b.h + 3 * qint64(r);
  b.searchX = SearchX(b.W, b.H, searchField);
  // Can be zero or negative in a narrow bar; LevelWidths then returns nothing and LayOutStrip
  // squeezes to 0.
  b.avail = b.searchX - 2 * qint64(r) - b.L;
  return b;
}

qint64 LevelMargin(int level, qint64 h) { return level == 0 ? qint64(0.75 * double(h)) : h; }

std::vector<qint64> LevelWidths(const QStringList& labels, qint64 selected, qint64 h, qint64 maxWidth,
                                const LabelWidth& width) {
  const qint64 n = labels.size();
  if (h <= 0 || maxWidth <= 0 || n == 0) return {};
  const qint64 b = n - 1;
  const double half = h / 2.0;
  std::vector<double> label(static_cast<size_t>(n));
  double total = 0;
  for (qint64 i = 0; i < n; ++i) {
    label[size_t(i)] = width(labels[int(i)]);
    total = qint64(total + label[size_t(i)] + double(h));
  }
  qint64 selCap = maxWidth;
  qint64 otherCap = maxWidth;
  // Neighbours overlap by half a height, so the caps apply only when the overlapped total is too
  // wide. With h 20, maxWidth 200, three labels of 80 and the first selected: 300 - 20 > 200, so
  // selCap is 110 and otherCap 55, and the widths come out as 95, 55 and 70.
  if (maxWidth < qint64(total - half * double(b))) {
    const qint64 avg = qint64(std::max(double(maxWidth) / double(n), double(h)));
    const qint64 K = selected >= 0 && selected <= b ? qint64(label[size_t(selected)] + double(h)) : avg;
    selCap = std::min(K, std::max(avg, 5 * h)) + h / 2;
    // With a single level there is no other level to share the rest.
    if (b > 0) otherCap = qint64(std::max(double(maxWidth - selCap) / double(b), double(h)) + double(h / 2));
  }
  std::vector<qint64> widths(static_cast<size_t>(n));
  double used = 0;
  for (qint64 i = 0; i < n; ++i) {
    const qint64 natural = qint64(label[size_t(i)]) + LevelMargin(int(i), h);
    qint64 cap = i == selected ? selCap : otherCap;
    if (i == b) cap = std::max(qint64(maxWidth - used), cap);
    widths[size_t(i)] = std::min(natural, cap);
    used = qint64(used + double(widths[size_t(i)]) - half);
  }
  return widths;
}

Strip LayOutStrip(const std::vector<qint64>& widths, qint64 h, qint64 r, qint64 L, qint64 y, qint64 avail) {
  Strip s;
  const qint64 overlap = h / 2 + r;
  // Starting with one overlap makes up for the one subtracted from the first level: widths 95, 55
  // and 70 with h 20 and r 1 give 198.
  s.S = r + h / 2;
  for (const qint64 w : widths) {
    if (w > 0) s.S += w - overlap;
  }
  // No room (or a strip of no width) leaves the path out instead of drawing it at a negative width.
  s.f = s.S > 0 ? std::clamp(double(avail) / double(s.S), 0.0, 1.0) : 0.0;
  s.lefts.assign(widths.size(), -1);
  qint64 p = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    const qint64 w = widths[i];
    if (w <= 0) continue;
    s.lefts[i] = p;
    // Rectangles are in squeezed bar pixels, while `lefts` stays unsqueezed because the strip is
    // drawn at full width and scaled afterwards.
    if (s.f > 0) s.rects.push_back(ButtonRect{qint64(L + p * s.f), y, qint64(w * s.f), h, int(i)});
    p += w - overlap;
  }
  s.end = p;
  return s;
}

int MouseInButton(const ButtonTable& table, qint64 px, qint64 py, const LevelOpaque& opaque) {
  for (auto row = table.rbegin(); row != table.rend(); ++row) {
    if (px < row->x || px > row->x + row->w || py < row->y || py > row->y + row->h) continue;
    // Negative codes such as the action button count over their whole rectangle; levels need the
    // opacity test, and without one no level is hit.
    if (row->code < 0) return row->code;
    if (opaque && opaque(row->code, px - row->x, py - row->y)) return row->code;
  }
  return kNoButton;
}

int SearchBoxHeight(int heightPoints) { return int(heightPoints * 0.54); }

int SearchBoxX(qint64 searchX, int r) { return int(searchX / std::max(1, r)); }

namespace {

void AddDivider(std::vector<MenuItem>& items) {
  if (!items.empty() && items.back().kind != MenuItem::Separator) items.push_back(MenuItem{});
}

}  // namespace

std::vector<MenuItem> ActionMenuItems(const MenuState& state) {
  std::vector<MenuItem> items;
  for (int i = 0; i < state.titles.size(); ++i) {
    QString title = state.titles[i];
    // QMenu takes a single "&" as a shortcut marker and would not show it.
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The indent is one space per level, so level 2 starts with two.
    items.push_back(MenuItem{MenuItem::Level, QString(i, QLatin1Char(' ')) + title, i, i == state.selected});
  }
  AddDivider(items);
  if (!state.kiosk || (state.kioskShowsPlaylists && !state.playlistBanned)) {
    items.push_back(MenuItem{MenuItem::Locate, QStringLiteral("Locate Current Track")});
  }
  if (state.kiosk) return items;
  AddDivider(items);
  items.push_back(MenuItem{MenuItem::ViewList, QStringLiteral("View as List"), -1,
                           state.view.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0});
  items.push_back(MenuItem{MenuItem::ViewGrid, QStringLiteral("View as Grid"), -1,
                           state.view.compare(QLatin1String("hybrid"), Qt::CaseInsensitive) == 0});
  return items;
}

}  // namespace PathNavigatorGeometry
