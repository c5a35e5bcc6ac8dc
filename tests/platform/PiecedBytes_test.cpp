/*
 * Checks that bytes held in separate pieces answer searches, slices and comparisons just as one
 * joined array would. Cut splits a sample text at a fixed width, and QByteArray's own results on
 * the whole text serve as the expected values. The later tests look at addresses as well as
 * contents, to tell when bytes are copied and when they stay in place.
 */
#include "platform/PiecedBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same text cut at every place, into pieces of `width` bytes (the last one shorter).
PiecedBytes Cut(QByteArrayView text, qsizetype width) {
  std::vector<QByteArray> pieces;
  // The width must be above zero for the loop to advance. The 44 bytes of kText at width 8 give
  // five pieces of 8 and a last one of 4.
  for (qsizetype at = 0; at < text.size(); at += width)
    pieces.push_back(text.sliced(at).first(std::min(width, text.size() - at)).toByteArray());
  return PiecedBytes(std::move(pieces));
}

const QByteArrayView kText("<sng>one</>two</>three</sng><sub>a</>b</sub>");

TEST(PiecedBytes, FindsAndSlicesAcrossEverySeamAsTheJoinedTextDoes) {
  const QByteArray joined = kText.toByteArray();
  // Width 1 puts a seam between every two bytes, so a needle spans several pieces; 64 exceeds the
  // text and leaves a single piece.
  for (qsizetype width : {1, 2, 3, 5, 7, 64}) {
    SCOPED_TRACE(width);
    const PiecedBytes pieced = Cut(kText, width);
    ASSERT_EQ(pieced.size(), joined.size());
    EXPECT_EQ(pieced.Joined(), joined);
    for (QByteArrayView needle : {QByteArrayView("</>"), QByteArrayView("</sng>"), QByteArrayView("<sub>"),
                                  QByteArrayView("b</sub>"), QByteArrayView("absent")}) {
      // The end position itself is included, where nothing is left to find.
      for (qsizetype from = 0; from <= joined.size(); ++from) {
        ASSERT_EQ(pieced.IndexOf(needle, from), joined.indexOf(needle, from)) << needle.data() << " from " << from;
        // Bounded: only a match that ends by `until`, as in the text cut there.
        for (qsizetype until = from; until <= joined.size(); until += 3)
          ASSERT_EQ(pieced.IndexOf(needle, from, until), joined.first(until).indexOf(needle, from))
              << needle.data() << " from " << from << " until " << until;
      }
    }
    for (qsizetype from = 0; from <= joined.size(); ++from) {
      ASSERT_EQ(pieced.IndexOf('<', from), joined.indexOf('<', from));
      for (qsizetype length = 0; from + length <= joined.size(); ++length) {
        QByteArray scratch;
        ASSERT_EQ(pieced.Slice(from, length, scratch), QByteArrayView(joined).sliced(from, length));
        ASSERT_EQ(pieced.Mid(from, length), joined.mid(from, length));
      }
    }
  }
}

TEST(PiecedBytes, ASliceWithinOnePieceIsNotCopiedAndAnEmptyOneIsNotNull) {
  const PiecedBytes pieced = Cut(kText, 8);
  QByteArray scratch;
  // Bytes 9 to 12 lie in the second piece, which starts at byte 8, so the view begins one byte
  // into it.
  const QByteArrayView inside = pieced.Slice(9, 4, scratch);
  EXPECT_EQ(inside.data(), pieced.Pieces()[1].constData() + 1);
  EXPECT_TRUE(scratch.isNull());
  // Bytes 6 to 9 cross the seam at 8, so they are put together in scratch; the view is good only
  // while scratch is left unchanged.
  const QByteArrayView across = pieced.Slice(6, 4, scratch);
  EXPECT_EQ(across, kText.sliced(6, 4));
  EXPECT_EQ(across.data(), scratch.constData());
  const QByteArrayView empty = pieced.Slice(3, 0, scratch);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isNull());
}

TEST(PiecedBytes, ComparesByContentWhateverTheCutsAndLeavesOutEmptyPieces) {
  EXPECT_EQ(Cut(kText, 3), Cut(kText, 10));
  // One byte less alters only the last piece, from two bytes to one.
  EXPECT_NE(Cut(kText, 3), Cut(kText.first(kText.size() - 1), 3));
  const PiecedBytes withEmpty(std::vector<QByteArray>{QByteArray("ab"), QByteArray(), QByteArray("c")});
  EXPECT_EQ(withEmpty.Pieces().size(), 2u);
  EXPECT_EQ(withEmpty, PiecedBytes(QByteArray("abc")));
  // With the empty piece dropped, index 2 is the first byte of the second piece kept.
  EXPECT_EQ(withEmpty.At(2), 'c');
  EXPECT_TRUE(PiecedBytes().isEmpty());
  EXPECT_EQ(PiecedBytes().IndexOf("x"), -1);
  EXPECT_EQ(PiecedBytes(QByteArray()).Pieces().size(), 0u);
}

TEST(PiecedBytes, ViewingKeepsTheBytesWhereTheyAre) {
  const QByteArray text("some reply");
  const PiecedBytes viewing = PiecedBytes::Viewing(text);
  ASSERT_EQ(viewing.Pieces().size(), 1u);
  // Equal contents would pass after a copy too; only the address shows that the bytes stayed put.
  EXPECT_EQ(viewing.Pieces()[0].constData(), text.constData());
}

}  // namespace
