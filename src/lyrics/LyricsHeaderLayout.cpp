/*
 * Lays out the header from left and right at once: the tab strip takes the left, then the buttons
 * are placed leftwards from the right edge while room remains. Compute returns records for
 * painting, and Hit searches such records for a click. The order matters, because each button's
 * room depends on the strip and on the buttons placed before it.
 */
#include "lyrics/LyricsHeaderLayout.h"

namespace LyricsHeaderLayout {

namespace {

bool Ask(const Input& in, const QString& tag) { return in.preventButton && in.preventButton(tag); }

}  // namespace

int SelectedTab(const QString& trackInfoType) {
  if (trackInfoType.compare(QLatin1String("lyr"), Qt::CaseInsensitive) == 0) return 0;
  // The setting's value is "des", while the tab's own tag in Compute is "desc".
  if (trackInfoType.compare(QLatin1String("des"), Qt::CaseInsensitive) == 0) return 1;
  return -1;
}

Output Compute(const Input& in) {
  Output out;
  const int top = in.header / 2 - in.stripHeight / 2;
  int stripRight = 0;
  if (!in.kiosk) {
    const int left = top + 1;
    int drawn = in.stripWidth;
    if (in.width - left < left + in.stripWidth) drawn = in.width - left;
    out.strip = QRect(left, top, drawn, in.stripHeight);
    // Tabs scale with the strip: a strip 200 wide drawn at 100 gives a ratio of 0.5, so a tab of
    // 80 is recorded 40 wide and clicks still match the picture.
    const double ratio = in.stripWidth > 0 ? double(drawn) / in.stripWidth : 0.0;
    int x = left;
    static const char* const kTabs[] = {"lyr", "desc"};
    for (int i = 0; i < in.tabWidths.size() && i < 2; ++i) {
      const int width = int(in.tabWidths[i] * ratio);
      out.tabs.append({QString::fromLatin1(kTabs[i]), QRect(x, top, width, in.stripHeight), true, true});
      x = int(x + in.tabWidths[i] * ratio);
    }
    stripRight = x;
  }
  // Buttons from the right edge leftwards; each needs its width and 2 pixels of room beyond the
  // tab strip. A button's record is its own picture, so clicks beside it reach nothing.
  auto place = [&](const char* tag, int left, int width, bool enabled) {
    out.buttons.append({QString::fromLatin1(tag), QRect(left, top, width, in.stripHeight), enabled, true});
  };
  auto hide = [&](const char* tag) { out.buttons.append({QString::fromLatin1(tag)}); };
  // The limit is the left edge of what is already placed. With the strip ending at 50 and a limit
  // of 100, a button of 47 fits and one of 48 does not.
  auto fits = [&](int width, int limit) { return width + 2 < limit - stripRight; };

  int limit = in.width;
  const bool googleWithheld = !in.kiosk && Ask(in, QStringLiteral("ggl"));
  if (!in.kiosk && !googleWithheld && fits(in.googleWidth, limit)) {
    limit = in.width - in.googleWidth - 2;
    place("ggl", limit, in.googleWidth, true);
  } else {
    hide("ggl");
  }
  // Wiki depends on ggl being withheld by the owner; a ggl that merely lacks room does not bring
  // it up.
  if (!in.kiosk && googleWithheld && !Ask(in, QStringLiteral("wiki")) && fits(in.wikiWidth, limit)) {
    limit -= in.wikiWidth + 2 * in.m;
    place("wiki", limit, in.wikiWidth, true);
  } else {
    hide("wiki");
  }
  // Clear stays visible when there is no text or the owner withholds it, but its record is
  // disabled, so Hit passes over it.
  const bool clearEnabled = !in.kiosk && !in.textEmpty && !Ask(in, QStringLiteral("clr"));
  if (!in.kiosk && fits(in.clearWidth, limit)) {
    const bool enabled = clearEnabled;
    // At a width of 300 with a ggl of 30, the limit is 268; a clear button of 20 with m at 1 then
    // starts at 246.
    place("clr", limit - in.clearWidth - 2 * in.m, in.clearWidth, enabled);
  } else {
    hide("clr");
  }
  return out;
}

QString Hit(const QList<Record>& records, int x, int y) {
  for (const Record& r : records) {
    if (!r.enabled) continue;
    const QRect& b = r.rect;
    if (x >= b.x() && x <= b.x() + b.width() && y >= b.y() && y <= b.y() + b.height()) return r.tag;
  }
  return QString();
}

}  // namespace LyricsHeaderLayout
