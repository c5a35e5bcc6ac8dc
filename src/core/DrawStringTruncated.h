#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Graphics;

// Draws a line of text into a width: whole when it fits; otherwise character by character with
// the spacing tightened by the global compression level, cut with "..." where even that does not
// fit. The compression level is a global drawing mode: a painter that changes it puts it back.
namespace DrawStringTruncated {

inline qint32 iCompressLevel = 0;        // pixels taken off each character's advance when fitting
inline qint32 iPreviousCompression = 0;  // the level before the last DrawStringTruncCompression(level)
inline bool bDidLastStringTruncate = false;
inline qint32 iLastStringFinalWidth = 0;  // width the last DrawStringTrunc drew

// What DrawStringTrunc draws, worked out from the widths alone.
struct Piece {
  QString text;
  int x = 0;
};
struct Fitted {
  std::vector<Piece> pieces;
  bool truncated = false;
  int finalWidth = 0;
};
// `measure` gives a text's width in the current font (truncated to whole pixels by the caller).
// Only the first ShownLine::kMaxChars characters of `text` are measured and drawn.
Fitted Fit(const QString& text, int x, int width, int compression, const std::function<int(const QString&)>& measure);

// Draws at baseline y and returns the final width (also left in iLastStringFinalWidth).
int DrawStringTrunc(Graphics& g, const QString& text, int x, int y, int width);
bool DrawStringDidTruncate();
void DrawStringTruncCompression(int level);
int DrawStringTruncCompression();
// One step back to the level before the last DrawStringTruncCompression(level).
void DrawStringTruncCompressionPrevious();

}  // namespace DrawStringTruncated
