// The text size fitted to a height, shared by the navigation bar and the lyrics header.
#include <gtest/gtest.h>

#include "controls/TextFit.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using TextFit::FitTextSizeToHeight;

// The size's text is no higher than the height, or the size is 1; one size more reaches it.
void ExpectFits(Graphics& g, int height, int size) {
  EXPECT_EQ(g.TextSize(), size) << height;
  g.SetTextSize(size);
  const double at = g.TextHeight();
  g.SetTextSize(size + 1);
  EXPECT_TRUE(at <= height || size == 1) << height;
  EXPECT_GE(g.TextHeight(), height) << height;
}

TEST(TextFit, TheSizeIsTheLargestWhoseLineFits) {
  EXPECT_EQ(FitTextSizeToHeight(nullptr, 20), 0);
  const PicturePtr picture = Picture::Create(4, 4);
  Graphics g(picture.get());
  for (int height : {-5, 0, 1}) {
    EXPECT_EQ(FitTextSizeToHeight(&g, height), 1) << height;
    EXPECT_EQ(g.TextSize(), 1);
  }
  for (int height : {12, 20, 37, 80}) ExpectFits(g, height, FitTextSizeToHeight(&g, height));
  // A bogus height does not spin: the search stops at its bound.
  EXPECT_EQ(FitTextSizeToHeight(&g, 2000000000), TextFit::kMaxFittedTextSize);
}

// Answers are kept between calls: one kept for a font or style must not answer for another.
TEST(TextFit, AKeptAnswerIsOnlyReusedForTheSameFontAndStyle) {
  const PicturePtr picture = Picture::Create(4, 4);
  Graphics g(picture.get());
  for (int round = 0; round < 2; ++round) {
    for (const char* font : {"System", "DejaVu Serif", "DejaVu Sans Mono"}) {
      for (const bool bold : {false, true}) {
        g.SetTextFont(QString::fromLatin1(font));
        g.SetBold(bold);
        for (int height = 6; height <= 60; height += 9) {
          SCOPED_TRACE(testing::Message() << font << " bold " << bold << " round " << round);
          ExpectFits(g, height, FitTextSizeToHeight(&g, height));
        }
      }
    }
  }
}

}  // namespace
