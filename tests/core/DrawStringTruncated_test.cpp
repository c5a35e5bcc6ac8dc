/*
 * Checks how a line of text is fitted into a pixel width: left whole, tightened, or cut with an
 * ellipsis. Most tests call Fit with a made-up measuring function, so the expected positions are
 * plain arithmetic and do not depend on a font. One test draws with a real Graphics and looks for
 * ink outside the allowed width. The compression setting is shared by all callers, so the tests
 * that change it put it back to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DrawStringTruncated.h"
#include "core/ShownLine.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using DrawStringTruncated::Fit;
using DrawStringTruncated::Fitted;

// Every character 10 pixels wide, the ellipsis as wide as asked.
std::function<int(const QString&)> Widths(int ellipsis) {
  // Counts UTF-16 units, so a letter with a separate combining accent measures 20. The ellipsis is
  // recognised as three full stops.
  return [ellipsis](const QString& t) { return t == QLatin1String("...") ? ellipsis : int(t.size()) * 10; };
}

// Writes the pieces as text@x, separated by spaces, so one string compares both the split and the
// positions.
QString Drawn(const Fitted& f) {
  QStringList parts;
  for (const auto& p : f.pieces) parts << QStringLiteral("%1@%2").arg(p.text).arg(p.x);
  return parts.join(QLatin1Char(' '));
}

// Text that fits stays one piece; otherwise it is placed character by character. Width 35 with a
// 12-pixel ellipsis keeps a and b: the ellipsis goes at 20 and ends at 32, while keeping c would
// end at 30 + 12 = 42. With compression 1 each character advances 9 instead of 10, so six
// characters take 6 * 9 + 1 = 55 and fit into 59 without an ellipsis.
TEST(DrawStringTruncated, FitsTightensAndCutsAsTheWidthsDemand) {
  struct Case {
    const char* what;
    QString text;
    int x, width, compression, ellipsis;
    QString drawn;
    bool truncated;
    // The width used, counted from x and not from zero: the row starting at 100 expects 32, the
    // same as the row starting at 0.
    int finalWidth;
  } cases[] = {
      {"exactly as wide: whole", "abcd", 0, 40, 1, 12, "abcd@0", false, 40},
      {"empty text: whole, width 0", "", 5, 20, 1, 12, "@5", false, 0},
      {"one pixel too wide: tightened, no ellipsis", "abcdef", 0, 59, 1, 3, "a@0 b@9 c@18 d@27 e@36 f@45", false, 55},
      {"too wide: cut with the ellipsis", "abcdef", 0, 35, 0, 12, "a@0 b@10 ...@20", true, 32},
      {"offset start: the same cut, moved", "abcdef", 100, 35, 0, 12, "a@100 b@110 ...@120", true, 32},
      {"compression shortens each advance", "abcdef", 0, 49, 1, 12, "a@0 b@9 c@18 ...@27", true, 39},
      {"narrower than the ellipsis: nothing", "abc", 0, 10, 0, 12, "", false, 0},
      {"narrower than the ellipsis, compressed", "abc", 0, 10, 1, 12, "", false, 1},
  };
  for (const Case& c : cases) {
    const Fitted f = Fit(c.text, c.x, c.width, c.compression, Widths(c.ellipsis));
    EXPECT_EQ(Drawn(f), c.drawn) << c.what;
    EXPECT_EQ(f.truncated, c.truncated) << c.what;
    EXPECT_EQ(f.finalWidth, c.finalWidth) << c.what;
  }
}

TEST(DrawStringTruncated, ACharacterWithItsAccentIsNeverSplit) {
  // Much wider than the 100 pixels allowed, because only text that does not fit is split into
  // characters. Splitting by single units would leave a bare e in the second piece and the accent
  // in the third.
  const QString text = QStringLiteral("xe\u0301yzzzzzzzzzz");  // e followed by a combining acute accent
  const Fitted f =
      Fit(text, 0, 100, 0, [](const QString& t) { return t == QLatin1String("...") ? 1 : 10 * int(t.size()); });
  ASSERT_GE(f.pieces.size(), 2u);
  EXPECT_EQ(f.pieces[1].text, QStringLiteral("e\u0301"));
}

TEST(DrawStringTruncated, DrawsOnlyInsideTheWidthAndReportsTheCut) {
  PicturePtr p = Picture::Create(200, 30);
  Graphics& g = p->Surface();
  g.SetTextSize(16);
  g.SetForeColor(Color::FromHex(0x000000));
  // Sets the shared compression to a known value, since an earlier caller's setting would move the
  // cut.
  DrawStringTruncated::DrawStringTruncCompression(0);
  const int w = DrawStringTruncated::DrawStringTrunc(g, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 10, 20, 60);
  EXPECT_TRUE(DrawStringTruncated::DrawStringDidTruncate());
  EXPECT_EQ(w, DrawStringTruncated::iLastStringFinalWidth);
  EXPECT_LE(w, 60);
  int inkLeft = 0, inkBeyond = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x) {
      // Counts pixels darker than mid grey, so the faint edges of smoothed letters do not matter.
      // The allowed width ends at x = 10 + 60 = 70.
      const bool ink = p->Pixel(x, y).red < 128;
      (x < 10 + 60 ? inkLeft : inkBeyond) += ink;
    }
  // Without this lower bound, drawing nothing at all would also pass the check for ink beyond the
  // width.
  EXPECT_GT(inkLeft, 20);
  EXPECT_EQ(inkBeyond, 0);

  const int hi = DrawStringTruncated::DrawStringTrunc(g, QStringLiteral("Hi"), 10, 20, 60);
  // The flag describes the latest call: text that fits must clear what the long string set.
  EXPECT_FALSE(DrawStringTruncated::DrawStringDidTruncate());
  EXPECT_EQ(hi, int(g.StringWidth(QStringLiteral("Hi"))));
  DrawStringTruncated::DrawStringTruncCompression(0);
}

// A single earlier value is remembered. After 1 and then 3, the first step back gives 1, and a
// second step stays at 1.
TEST(DrawStringTruncated, CompressionStepsBackOnceAndStays) {
  DrawStringTruncated::DrawStringTruncCompression(1);
  DrawStringTruncated::DrawStringTruncCompression(3);
  EXPECT_EQ(DrawStringTruncated::DrawStringTruncCompression(), 3);
  DrawStringTruncated::DrawStringTruncCompressionPrevious();
  EXPECT_EQ(DrawStringTruncated::DrawStringTruncCompression(), 1);
  DrawStringTruncated::DrawStringTruncCompressionPrevious();
  EXPECT_EQ(DrawStringTruncated::DrawStringTruncCompression(), 1);
  DrawStringTruncated::DrawStringTruncCompression(0);
}

// A field no width shows whole (16 KiB with no break, of one letter, of CJK, of long words) is
// measured only as far as a line can show, and cut where the whole field was.
TEST(DrawStringTruncated, ALongFieldIsMeasuredOnlyAsFarAsALineShows) {
  auto repeated = [](const QString& piece) {
    // Adds whole pieces until the length is reached, then trims to exactly 16384 units, possibly
    // in the middle of a piece.
    QString out;
    while (out.size() < 16 * 1024) out += piece;
    return out.left(16 * 1024);
  };
  const QString fields[] = {repeated(QStringLiteral("Unbroken0123456789")), repeated(QStringLiteral("N")),
                            repeated(QString::fromUtf8("\xE9\x9D\x92\xE3\x81\x84")),
                            repeated(QStringLiteral("Longwordwithoutabreak Harbour "))};
  for (const QString& field : fields) {
    qsizetype longest = 0;
    // Measures like Widths(12) but also notes the longest text it was asked about, which shows
    // whether Fit ever measured the whole field.
    const auto measure = [&longest](const QString& t) {
      longest = std::max(longest, t.size());
      return t == QLatin1String("...") ? 12 : int(t.size()) * 10;
    };
    // At 10 pixels each, 768 characters reach the width of 7680, so the 1000 used for the
    // comparison below are more than enough.
    const Fitted fitted = Fit(field, 0, 7680, 0, measure);
    EXPECT_LE(longest, ShownLine::kMaxChars);
    // What shows depends only on the characters that reach the width: the first thousand here.
    EXPECT_EQ(Drawn(fitted), Drawn(Fit(field.left(1000), 0, 7680, 0, Widths(12))));
    EXPECT_TRUE(fitted.truncated);
  }
}

}  // namespace
