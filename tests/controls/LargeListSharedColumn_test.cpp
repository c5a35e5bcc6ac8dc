// The list's kind and button columns keep each distinct value once; every row must still read back
// exactly the value it was given.
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "controls/LargeListSharedColumn.h"
#include "controls/LargeListSparseColumn.h"
#include "platform/Picture.h"

namespace {

TEST(SharedColumn, KindsThatCompareEqualButDifferInTypeStayApart) {
  const QVariant kinds[] = {QVariant(),
                            QVariant(QStringLiteral("sng")),
                            QVariant(5),
                            QVariant(QStringLiteral("5")),
                            QVariant(qint64(5)),
                            QVariant(QString()),
                            QVariant(QStringLiteral("")),
                            QVariant(true)};
  LargeListSharedColumn<QVariant> column;
  // The second round adds the same eight kinds again, so rows 8 to 15 repeat values the column has
  // already met.
  for (int round = 0; round < 2; ++round) {
    for (const QVariant& k : kinds) column.push_back(k);
  }
  // Rows 1 and 9 both hold "sng" here; after the write row 1 must read 7 while row 9 still reads
  // "sng".
  column[1] = QVariant(7);  // overwriting one row changes no other
  for (size_t i = 0; i < column.size(); ++i) {
    const QVariant& want = i == 1 ? QVariant(7) : kinds[i % std::size(kinds)];
    // The type is compared as well because QVariant's == converts between number types: int 5 and
    // qint64 5 are equal to it, so the value check alone would miss one standing in for the other.
    EXPECT_EQ(column.At(i).typeId(), want.typeId()) << i;
    EXPECT_EQ(column.At(i), want) << i;
  }
}

TEST(SharedColumn, NullAndEmptyTextsStayApartAndRowsTravelWhenJoined) {
  LargeListSharedColumn<QString> joined, more;
  joined.push_back(QStringLiteral("add"));
  joined.push_back(QString());
  more.push_back(QStringLiteral(""));
  more.push_back(QStringLiteral("rem"));
  joined.AppendAll(std::move(more));
  ASSERT_EQ(joined.size(), 4u);
  EXPECT_EQ(joined.At(0), "add");
  // QString's == treats null and empty as equal, so only isNull can tell rows 1 and 2 apart.
  EXPECT_TRUE(joined.At(1).isNull());
  EXPECT_FALSE(joined.At(2).isNull());
  EXPECT_TRUE(joined.At(2).isEmpty());
  EXPECT_EQ(joined.At(3), "rem");
  EXPECT_TRUE(more.empty());
}

TEST(SparseColumn, OnlySetRowsHoldAPictureAndTheyMoveWithTheirRows) {
  const PicturePtr a = Picture::Create(2, 2), b = Picture::Create(3, 3);
  LargeListSparseColumn<PicturePtr> first, rest;
  first.resize(2);
  first[1] = a;
  rest.resize(3);
  rest[0] = b;
  rest[2] = b;
  rest[2] = nullptr;  // cleared again
  first.AppendAll(std::move(rest));
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first.At(0), nullptr);
  EXPECT_EQ(first.At(1), a);
  // The appended rows shift by the two already there: rest's row 0 becomes row 2 and its cleared
  // row 2 becomes row 4.
  EXPECT_EQ(first.At(2), b);
  EXPECT_EQ(first.At(4), nullptr);
  first.resize(2);
  // Growing back to three rows makes row 2 exist again; b would reappear there if the cut had left
  // it behind.
  first.resize(3);
  EXPECT_EQ(first.At(2), nullptr);  // a row cut off gives its picture up
}

}  // namespace
