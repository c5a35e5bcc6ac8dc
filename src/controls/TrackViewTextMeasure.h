#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <functional>
#include <memory>

#include "controls/TrackViewLayout.h"
#include "platform/Picture.h"

// Text of the now-playing view measured in one font family, sizes in pixels as Graphics takes
// them. The fitting tries many sizes; making a font for each (large ones cost milliseconds) would
// make the first paint of a new track slow, so text is measured in one reference font and scaled:
// the font engine draws at whole pixel sizes, where advances and heights scale linearly.
class TrackViewTextMeasure : public TrackViewLayout::TextMeasure {
 public:
  explicit TrackViewTextMeasure(const QString& family);

  const QString& Family() const { return family_; }
  // The font the view draws with, at a size and with or without underline.
  QFont Font(double size, bool underline = false) const;

  double Width(const QString& text, double size) const override;
  double LineHeight(double size) const override;
  double Ascent(double size) const override;
  QStringList Wrap(const QString& text, double size, double width) const override;
  int WrappedLineCount(const QString& text, double size, double width, int atMost) const override;

 private:
  // How much larger than the reference font the font of `size` is drawn.
  static double Factor(double size);
  // Lays out `text` in lines of `width` at `size`, handing each line's start and length to `take`
  // until it answers false.
  void ForEachLine(const QString& text, double size, double width,
                   const std::function<bool(int start, int length)>& take) const;

  QString family_;
  // Gives fonts exactly as the view's graphics would make them for a family and size.
  PicturePtr surface_;
  QFont reference_;
  QFontMetricsF referenceMetrics_;
  mutable QHash<qint64, QFont> fonts_;
  // The last text measured and its width in the reference font: the fitting asks for one line's
  // width at size after size, and measuring a long line anew each time added up.
  mutable QString lastMeasured_;
  mutable double lastWidth_ = 0;
  mutable std::unique_ptr<QTextLayout> lastLayout_;  // of the last text wrapped
};
