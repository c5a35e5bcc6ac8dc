#include "controls/TrackLinePicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/TrackViewTextMeasure.h"
#include "platform/Graphics.h"

using TrackViewLayout::LineMode;

void TrackLinePicture::Draw(Graphics& g, const TrackViewLayout::LineLayout& line, const Style& style, int multiple,
                            const TrackViewTextMeasure& measure) {
  if (!placed_ || !(line == line_) || !(style == style_) || multiple != multiple_)
    Update(line, style, multiple, measure);
  if (picture_) g.DrawPicture(picture_, at_.x(), at_.y());
}

void TrackLinePicture::Update(const TrackViewLayout::LineLayout& line, const Style& style, int multiple,
                              const TrackViewTextMeasure& measure) {
  line_ = line, style_ = style, multiple_ = multiple, placed_ = true;
  const QFontMetricsF fm(style.font);
  const double lineHeight = measure.LineHeight(line.size);
  // Each line of the text where it starts, in the view.
  std::vector<Piece> pieces;
  double left = 1e9, right = -1e9;
  for (int j = 0; j < line.lines.size(); ++j) {
    QString text = line.lines[j];
    if (line.mode == LineMode::Single && line.room >= 1) text = fm.elidedText(text, Qt::ElideRight, line.room);
    // The right-aligned title's lines lose the blank they were broken at.
    if (line.mode == LineMode::RightBlock) text = text.trimmed();
    const double width = fm.horizontalAdvance(text);
    const double x = line.mode == LineMode::RightBlock ? std::trunc(line.x - width) : line.x;
    if (!text.isEmpty()) left = std::min(left, x), right = std::max(right, x + width);
    pieces.push_back({text, x, line.baseline + j * lineHeight});
  }
  if (left > right) {  // nothing to draw
    picture_.reset();
    content_ = Content{};
    return;
  }
  // Room for the outline and for glyphs that reach past their advance.
  const double pad = style.outlineWidth + 2;
  const double top = line.baseline - measure.Ascent(line.size);
  const double bottom = top + pieces.size() * lineHeight;
  const int px = int(std::floor(left - pad)), py = int(std::floor(top - pad));
  for (Piece& p : pieces) p.x -= px, p.baseline -= py;
  at_ = QPoint(px, py);
  Content content{std::move(pieces), style, std::max(1, multiple), int(std::ceil(right + pad)) - px,
                  int(std::ceil(bottom + pad)) - py};
  if (picture_ && content == content_) return;  // the same picture, moved
  content_ = std::move(content);
  Render();
}

// The text is drawn once, into a picture of its own; the outline is that picture stamped at
// every offset within the outline width, as drawing the text at each offset would give, but for
// the cost of blits (large glyphs are filled as paths, far too slow to draw 25 times); then the
// stamps take the outline colour and the text goes over them.
void TrackLinePicture::Render() {
  ++renders_;
  const int m = content_.multiple;
  picture_ = Picture::CreateAlpha(content_.width * m, content_.height * m);
  if (!picture_) return;
  QImage text(picture_->Width(), picture_->Height(), QImage::Format_ARGB32_Premultiplied);
  text.fill(Qt::transparent);
  text.setDevicePixelRatio(m);  // drawn in view units
  {
    QPainter painter(&text);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(content_.style.font);
    painter.setPen(content_.style.text.ToQColor());
    for (const Piece& p : content_.pieces) painter.drawText(QPointF(p.x, p.baseline), p.text);
  }
  text.setDevicePixelRatio(1);  // composed in pixels
  QImage composed(text.size(), QImage::Format_ARGB32_Premultiplied);
  composed.fill(Qt::transparent);
  const int o = content_.style.outlineWidth * m;
  if (o > 0) {
    // Stamping across and then down covers every offset of the square: the coverage of stacked
    // stamps multiplies, so the two passes give what all (2o + 1)^2 stamps give, in 2 (2o + 1).
    QImage across(text.size(), QImage::Format_ARGB32_Premultiplied);
    across.fill(Qt::transparent);
    {
      QPainter painter(&across);
      for (int dx = -o; dx <= o; dx += m) painter.drawImage(QPoint(dx, 0), text);
    }
    QPainter painter(&composed);
    for (int dy = -o; dy <= o; dy += m) painter.drawImage(QPoint(0, dy), across);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(composed.rect(), content_.style.outline.ToQColor());
  }
  {
    QPainter painter(&composed);
    painter.drawImage(QPoint(0, 0), text);
  }
  QImage& result = picture_->MutableImage();
  result = composed.convertToFormat(result.format());
  result.setDevicePixelRatio(m);
  picture_->Touch();
}
