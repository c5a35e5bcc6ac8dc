#include "core/DrawStringTruncated.h"

#include <QTextBoundaryFinder>

#include "core/ShownLine.h"

#include "platform/Graphics.h"

namespace DrawStringTruncated {

namespace {

const QString kEllipsis = QStringLiteral("...");
// How much of a long line is measured first: when that alone is wider than the width, so is the
// line, and the rest of it need not be measured.
constexpr qsizetype kStartChars = 256;

}  // namespace

Fitted Fit(const QString& whole, int x, int width, int compression, const std::function<int(const QString&)>& measure) {
  // No width shows more of one line than this; measuring the rest of a long one held the window.
  const QString text = ShownLine::Cut(whole);
  Fitted out;
  const bool startTooWide = text.size() > kStartChars && measure(text.left(kStartChars)) > width;
  const int textWidth = startTooWide ? width + 1 : measure(text);
  if (textWidth <= width) {
    out.pieces.push_back({text, x});
    out.finalWidth = textWidth;
    return out;
  }
  // Every character must leave room for the ellipsis after it; where one does not, the
  // ellipsis takes its place if it fits at all.
  const int ellipsis = measure(kEllipsis);
  int p = x;
  // Characters as the reader sees them (an accent stays with its letter, an emoji stays whole),
  // taken one at a time: the line is cut long before its end.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype start = 0, end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
    if (end <= start) continue;
    const QString ch = text.mid(start, end - start);
    const int w = measure(ch);
    if (p + w + ellipsis < x + width) {
      out.pieces.push_back({ch, p});
      p += w - compression;
      continue;
    }
    if (p + ellipsis <= x + width) {
      out.truncated = true;
      out.pieces.push_back({kEllipsis, p});
      p += ellipsis - compression;
    }
    break;
  }
  out.finalWidth = p + compression - x;
  return out;
}

int DrawStringTrunc(Graphics& g, const QString& text, int x, int y, int width) {
  const Fitted fitted = Fit(text, x, width, iCompressLevel, [&g](const QString& t) { return int(g.StringWidth(t)); });
  for (const Piece& piece : fitted.pieces) g.DrawString(piece.text, piece.x, y);
  bDidLastStringTruncate = fitted.truncated;
  iLastStringFinalWidth = fitted.finalWidth;
  return iLastStringFinalWidth;
}

bool DrawStringDidTruncate() { return bDidLastStringTruncate; }

void DrawStringTruncCompression(int level) {
  iPreviousCompression = iCompressLevel;
  iCompressLevel = level;
}

int DrawStringTruncCompression() { return iCompressLevel; }

void DrawStringTruncCompressionPrevious() { iCompressLevel = iPreviousCompression; }

}  // namespace DrawStringTruncated
