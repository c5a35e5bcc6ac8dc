#pragma once
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>

// The lyrics pane's lines broken at a wrap width, kept until the text or the font changes, so a
// paint (a karaoke tick repaints twice a second) measures and breaks nothing.
class LyricsTextLayout {
 public:
  // Forgets everything when the lines or the font differ from the last call.
  void Use(const QStringList& lines, const QFont& font);

  // Each entry's pieces at the wrap width; an empty entry has no piece.
  const QList<QStringList>& Wrapped(double wrapWidth);
  // The height that decides the scroll range: each entry counted as its width over the wrap
  // width, rounded up, at least one line, raised to the height the wrapped text really takes.
  double MeasuredHeight(double wrapWidth, double textHeight);

 private:
  QStringList lines_;
  QFont font_;
  bool valid_ = false;
  QList<double> widths_;
  QHash<int, QList<QStringList>> wrapped_;
};
