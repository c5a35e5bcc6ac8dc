/*
 * Fills a toolbar with toggle buttons, one for each row of a table of panes, and checks what comes
 * back: order, captions, tags, the button a click reports, the pushed state and the drawn icon.
 * Each test builds its own toolbar, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "controls/ToolbarPrefs.h"
#include "platform/Graphics.h"

namespace {

// The preferences window's panes, in the order it appends them.
struct Pane {
  const char* caption;
  int tag;
};
// Position and tag differ for four of the seven panes (Browser is at index 1 with tag 4), so a
// toolbar that confused the two would fail.
const Pane kPanes[] = {{"General", 0},      {"Browser", 4}, {"Virtual DJ", 2}, {"Kiosk", 3},
                       {"Presentation", 1}, {"Network", 6}, {"Advanced", 5}};

ToolButton* Button(const Pane& pane, QObject* parent) {
  auto* b = new ToolButton(parent);
  b->SetStyle(ToolButton::kStyleToggleButton);
  b->SetCaption(QString::fromLatin1(pane.caption));
  b->SetTag(pane.tag);
  b->SetIcon(Picture::Create(64, 64));
  return b;
}

TEST(ToolbarPrefs, KeepsItsButtonsInOrderAndReportsTheClickedOne) {
  ToolbarPrefs toolbar;
  EXPECT_EQ(toolbar.Count(), 0);
  for (const Pane& p : kPanes) toolbar.Append(Button(p, &toolbar));
  ASSERT_EQ(toolbar.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(toolbar.Item(i)->Caption(), QString::fromLatin1(kPanes[i].caption));
    EXPECT_EQ(toolbar.Item(i)->Tag(), kPanes[i].tag);
    EXPECT_TRUE(toolbar.Item(i)->Icon());
  }
  EXPECT_EQ(toolbar.Item(7), nullptr);

  ToolButton* clicked = nullptr;
  QObject::connect(&toolbar, &ToolbarPrefs::Action, [&](ToolButton* item) { clicked = item; });
  toolbar.Item(3)->trigger();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(clicked->Caption(), QStringLiteral("Kiosk"));
  EXPECT_EQ(clicked->Tag(), 3);
  // Cleared so that the second click has to set it again.
  clicked = nullptr;
  toolbar.Item(3)->trigger();  // the pane already shown still reports
  EXPECT_EQ(clicked, toolbar.Item(3));
}

TEST(ToolbarPrefs, OneButtonShowsPushedTheOneSetLast) {
  ToolbarPrefs toolbar;
  for (const Pane& p : kPanes) toolbar.Append(Button(p, &toolbar));
  toolbar.Item(0)->SetPushed(true);
  toolbar.Item(5)->SetPushed(true);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(toolbar.Item(i)->Pushed(), i == 5) << i;
  // Removal closes the gap: Advanced moves from index 6 to 5.
  toolbar.Remove(5);
  EXPECT_EQ(toolbar.Count(), 6);
  EXPECT_EQ(toolbar.Item(5)->Caption(), QStringLiteral("Advanced"));
}

TEST(ToolbarPrefs, DrawsItsButtons) {
  ToolbarPrefs toolbar;
  toolbar.Append(Button(kPanes[0], &toolbar));
  toolbar.resize(200, 70);
  toolbar.show();
  // A picture that shows: black icon on the toolbar's ground.
  PicturePtr icon = Picture::Create(64, 64);
  icon->Surface().SetForeColor(Color::FromHex(0x000000));
  icon->Surface().FillRect(0, 0, 64, 64);
  toolbar.Item(0)->SetIcon(icon);
  const QImage shot = toolbar.grab().toImage();
  // 200 is a small share of the icon's 64 x 64 = 4096 pixels, so it may be drawn smaller and still
  // pass.
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 40;
  EXPECT_GT(dark, 200);
}

}  // namespace
