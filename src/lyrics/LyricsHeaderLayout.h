#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

// Where the lyrics pane's header puts its two tabs and three buttons, in back-buffer pixels, from
// the sizes of their pictures. Painting draws what it says; the hit test reads its records.
namespace LyricsHeaderLayout {

// One recorded tab or button: a hidden one has the rectangle (-1, -1, -1, -1) and is disabled.
struct Record {
  QString tag;
  QRect rect{-1, -1, -1, -1};  // x, y, width, height as recorded (width and height may be -1)
  bool enabled = false;
  bool shown = false;
};

struct Input {
  int width = 0;   // w
  int header = 0;  // H
  int m = 1;       // pixel multiple
  bool kiosk = false;
  int stripWidth = 0;    // the tab strip picture's natural width
  int stripHeight = 0;   // u
  QList<int> tabWidths;  // natural widths of " Lyrics " and " Description "
  int googleWidth = 0;   // the button pictures' widths
  int wikiWidth = 0;
  int clearWidth = 0;
  bool textEmpty = true;
  // The owner's answer for a button that can be withheld; unset answers False.
  std::function<bool(const QString& tag)> preventButton;
};

struct Output {
  QRect strip;            // where the tab strip is drawn (empty in kiosk mode)
  QList<Record> tabs;     // "lyr", "desc"; none in kiosk mode (their records stay as they were)
  QList<Record> buttons;  // "ggl", "wiki", "clr", always all three
};

Output Compute(const Input& in);

// The tab selected for a TrackInfoType value: 0 lyrics, 1 description, -1 none.
int SelectedTab(const QString& trackInfoType);

// The hit test: the tag of the first enabled record holding the point (edges included), or "".
QString Hit(const QList<Record>& records, int x, int y);

}  // namespace LyricsHeaderLayout
