#pragma once
#include <QFont>
#include <QPoint>
#include <vector>

#include "controls/TrackViewLayout.h"
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;
class TrackViewTextMeasure;

// One line of the now-playing view drawn once into a picture (its outline copies and the text
// over them) and then only placed at each paint: the outline is 9 or 25 drawings of the text,
// far too many to repeat every frame. The picture is made anew only when what it shows changes;
// a line that only moves (the window is resized, the text stays) keeps its picture.
class TrackLinePicture {
 public:
  struct Style {
    QFont font;
    Color text;
    Color outline;
    int outlineWidth = 0;  // 0: no outline
    bool operator==(const Style&) const = default;
  };

  // Draws the laid-out line into g at the display's pixel multiple.
  void Draw(Graphics& g, const TrackViewLayout::LineLayout& line, const Style& style, int multiple,
            const TrackViewTextMeasure& measure);

  // How many times the picture was made (the view's tests check that unchanged text is not).
  int Renders() const { return renders_; }

 private:
  // A piece of text and its baseline's start, relative to the picture's top left corner.
  struct Piece {
    QString text;
    double x = 0, baseline = 0;
    bool operator==(const Piece&) const = default;
  };
  // Everything the picture shows: equal contents give equal pictures wherever they stand.
  struct Content {
    std::vector<Piece> pieces;
    Style style;
    int multiple = 1;
    int width = 0, height = 0;  // view units
    bool operator==(const Content&) const = default;
  };

  void Update(const TrackViewLayout::LineLayout& line, const Style& style, int multiple,
              const TrackViewTextMeasure& measure);
  void Render();

  TrackViewLayout::LineLayout line_;
  Style style_;
  int multiple_ = 0;
  bool placed_ = false;
  Content content_;
  PicturePtr picture_;
  QPoint at_;
  int renders_ = 0;
};
