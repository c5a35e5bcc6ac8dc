/*
 * Checks how pictures become icons of combo box rows: scaled to 16 high in proportion, added along
 * with a row's text and tag, and later cleared or set as a mask.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "controls/PopupMenuExtension.h"

namespace {

TEST(PopupMenuExtension, RowImagesAreSixteenPointsHighInProportion) {
  struct Case {
    // The width becomes width / height * 16, so 30 x 7 gives about 68.57, kept as a fraction and
    // not rounded.
    QSizeF in, out;
  } cases[] = {{{32, 16}, {32, 16}}, {{16, 32}, {8, 16}}, {{20, 20}, {16, 16}}, {{30, 7}, {30.0 / 7 * 16, 16}}};
  for (const Case& c : cases) EXPECT_EQ(PopupMenuExtension::RowImageSize(c.in), c.out) << c.in.width();
}

TEST(PopupMenuExtension, RowsGetTheirTagAndOptionalPicture) {
  QComboBox menu;
  PicturePtr wide = Picture::Create(64, 32);
  PopupMenuExtension::AddRowWithTagAndPicture(&menu, QStringLiteral("Library"), QVariant(), nullptr);
  PopupMenuExtension::AddRowWithTagAndPicture(&menu, QStringLiteral("Rock"), 7, wide);
  ASSERT_EQ(menu.count(), 2);
  EXPECT_EQ(menu.itemText(1), QStringLiteral("Rock"));
  EXPECT_EQ(menu.itemData(1).toInt(), 7);
  EXPECT_TRUE(menu.itemIcon(0).isNull());
  EXPECT_FALSE(menu.itemIcon(1).isNull());
  EXPECT_EQ(menu.iconSize(), QSize(32, 16));  // room for the widest row image
  EXPECT_EQ(wide->Width(), 64);               // the picture passed in is left as it is

  // A null picture takes the row's icon away.
  PopupMenuExtension::SetIcon(&menu, 1, false, nullptr);
  EXPECT_TRUE(menu.itemIcon(1).isNull());
  PopupMenuExtension::SetIcon(&menu, 5, false, wide);  // no such row: ignored
  // Row 0 was added without a picture, so its mask icon can only come from this call.
  PopupMenuExtension::SetIcon(&menu, 0, true, wide);
  EXPECT_TRUE(menu.itemIcon(0).isMask());
}

}  // namespace
