/*
 * Drives the colour picker widget with simulated mouse and key events and checks its layout,
 * painting, colour list and the order of its signals. The fixture replaces the program's colour
 * dialog with a hook, so a test sets an answer, performs a gesture and then reads the prompts, the
 * log and the colours. Multiple mode has an add mark, swatches that can be dragged and optional
 * remove marks; single mode behaves as one button. Tests repaint before they rely on swatch
 * positions or remove marks after a change. A last test covers the packing of a colour list into
 * bytes.
 */
#include <gtest/gtest.h>

#include "controls/ColorSetManager.h"
#include "controls/ColorsPicker.h"
#include "controls/MouseEvents.h"
#include "platform/Dialogs.h"

namespace {

const Color kRed = Color::FromHex(0xFF0000);
const Color kGreen = Color::FromHex(0x00FF00);
const Color kBlue = Color::FromHex(0x0000FF);
const Color kBlack = Color::FromHex(0x000000);

// A picker of the given size, opened, shown and painted once, with its events logged and the
// colour dialog answering `answer` (or cancelling when it is null).
struct Fixture {
  ColorsPicker picker;
  QStringList log;
  QStringList prompts;
  std::optional<Color> answer;
  // The hook that was installed before, put back by the destructor.
  Dialogs::ColorHook saved;

  Fixture(int w, int h, QList<Color> colors) {
    picker.resize(w, h);
    QObject::connect(&picker, &ColorsPicker::Changed, [this] { log << QStringLiteral("Changed"); });
    QObject::connect(&picker, &ColorsPicker::SelectingColor, [this] { log << QStringLiteral("Selecting"); });
    QObject::connect(&picker, &ColorsPicker::SelectingColorDone, [this] { log << QStringLiteral("Done"); });
    QObject::connect(&picker, &ColorsPicker::MenuClicked, [this] { log << QStringLiteral("Menu"); });
    // Returning false stands for a cancelled dialog and leaves the caller's colour as it was.
    saved = Dialogs::SetColorHook([this](Color& c, const QString& prompt) {
      prompts << prompt;
      if (!answer) return false;
      c = *answer;
      return true;
    });
    picker.OpenControl();
    // Passing false raises no Changed, so each test starts with an empty log.
    picker.SetColors(colors, false);
    picker.show();
    Paint();
  }
  // The installed hook captures this fixture, so it must be gone before the fixture's members are
  // destroyed.
  ~Fixture() { Dialogs::SetColorHook(saved); }
  // Grabbing renders the widget at once, without waiting for the event loop.
  QImage Paint() { return picker.grab().toImage(); }
};

// In these cases the pitch is the strip's width less 4, divided by the colours shown: (30 - 4) / 2
// = 13. Left positions are cut to whole pixels, so 11 + 42.5 becomes 53. Single mode counts one
// colour however many are held, hence 50 - 4 = 46.
TEST(ColorsPicker, SwatchGeometryFollowsSizeCountAndMode) {
  struct Case {
    const char* what;
    int w, h, count;
    bool multiple, menu;
    int stripX, stripW;
    double pitch;
    bool removable;
    QList<int> lefts;
  } cases[] = {
      {"26 x 20, one colour", 26, 20, 1, true, false, 11, 15, 11, false, {11}},
      {"pitch 13, height 16: no remove marks", 41, 16, 2, true, false, 11, 30, 13, false, {11, 24}},
      {"pitch 13, height 17: remove marks", 41, 17, 2, true, false, 11, 30, 13, true, {11, 24}},
      {"wide swatches always removable", 100, 10, 2, true, false, 11, 89, 42.5, true, {11, 53}},
      {"menu zone takes 11", 52, 20, 2, true, true, 11, 30, 13, true, {11, 24}},
      {"single mode shows one colour", 50, 20, 3, false, false, 0, 50, 46, false, {0}},
  };
  for (const Case& c : cases) {
    const auto l = ColorsPicker::LayoutFor(c.w, c.h, c.count, c.multiple, c.menu);
    EXPECT_EQ(l.stripX, c.stripX) << c.what;
    EXPECT_EQ(l.stripWidth, c.stripW) << c.what;
    EXPECT_DOUBLE_EQ(l.pitch, c.pitch) << c.what;
    EXPECT_EQ(l.removable, c.removable) << c.what;
    EXPECT_EQ(l.lefts, c.lefts) << c.what;
  }
}

TEST(ColorsPicker, OpensInMultipleModeWithOneBlackColour) {
  ColorsPicker picker;
  int opens = 0;
  QObject::connect(&picker, &ColorsPicker::Open, [&] { ++opens; });
  // GetColor answers black even before there is an entry; opening then puts a real black one into
  // the list.
  EXPECT_EQ(picker.ColorCount(), 0);
  EXPECT_EQ(picker.GetColor(), kBlack);  // empty list: black
  picker.OpenControl();
  picker.show();  // opening once only
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(picker.AllowMultipleColors());
  EXPECT_EQ(picker.OffsetLeft(), 11);
  EXPECT_EQ(picker.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(picker.GetColors(), QList<Color>{kBlack});
  // The mode also decides the focus: single mode takes the keyboard, and the strip starts at 0
  // because the add mark's zone is gone.
  picker.SetAllowMultipleColors(false);
  EXPECT_EQ(picker.OffsetLeft(), 0);
  EXPECT_EQ(picker.focusPolicy(), Qt::StrongFocus);
}

TEST(ColorsPicker, PaintsEachColourInItsSwatch) {
  Fixture f(60, 20, {kRed, kBlue});
  const QImage shot = f.Paint();
  const auto lefts = f.picker.ItemList();
  ASSERT_EQ(lefts.size(), 2);
  // Row 14 is just below the remove marks' zone, so the sample meets the plain swatch.
  EXPECT_EQ(QColor(shot.pixel(lefts[0] + 8, 14)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(lefts[1] + 8, 14)), QColor(Qt::blue));
  // The add mark: a half-opaque black disc at the left.
  EXPECT_LT(qGray(shot.pixel(1, 10)), qGray(shot.pixel(1, 1)));
  f.picker.SetAllowMultipleColors(false);
  const QImage single = f.Paint();
  EXPECT_EQ(QColor(single.pixel(30, 10)), QColor(Qt::red));  // one swatch fills the strip
}

TEST(ColorsPicker, TheAddMarkAppendsAChosenColour) {
  using namespace MouseEvents;
  Fixture f(41, 20, {kRed});
  f.answer = kGreen;
  Press(f.picker, 4, 4);  // above the mark: nothing
  EXPECT_TRUE(f.prompts.isEmpty());
  Press(f.picker, 4, 10);
  Release(f.picker, 4, 10);
  EXPECT_EQ(f.prompts, QStringList{QStringLiteral("Add a new color")});
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kRed, kGreen}));
  // Adding reports Changed before Done, whereas changing an existing swatch reports it after Done.
  EXPECT_EQ(f.log, QStringList({"Selecting", "Changed", "Done"}));

  bool handled = true;
  // Returning true tells the picker that the request has been dealt with, so no second prompt
  // appears and the count stays at two.
  f.picker.AddColor = [&] { return handled; };
  Press(f.picker, 4, 10);
  EXPECT_EQ(f.picker.ColorCount(), 2);  // the owner took it over
  EXPECT_EQ(f.prompts.size(), 1);
}

TEST(ColorsPicker, RemoveMarksShowWithTwoColoursAndRemove) {
  using namespace MouseEvents;
  // Height 17 is the lowest in the layout table at which two swatches of pitch 13 get remove
  // marks.
  Fixture f(41, 17, {kRed, kBlue});
  ASSERT_TRUE(f.picker.HasRemoveButtons());
  const int left = f.picker.ItemList()[1];
  // The press alone removes the colour; no release is needed.
  Press(f.picker, left + 5, 5);
  EXPECT_EQ(f.picker.GetColors(), QList<Color>{kRed});
  EXPECT_EQ(f.log, QStringList{"Changed"});
  // The remaining swatch is laid out afresh by this paint, before the marks are asked for.
  f.Paint();
  EXPECT_FALSE(f.picker.HasRemoveButtons());  // the last colour cannot be removed
}

TEST(ColorsPicker, AClickChangesASwatchAndASmallMoveDoesNot) {
  using namespace MouseEvents;
  Fixture f(80, 20, {kRed, kBlue});
  // Below the remove marks' zone (y < 14).
  const int x = f.picker.ItemList()[1] + 10, y = 16;
  f.answer = kGreen;
  Press(f.picker, x, y);
  // A release at another point counts as a drag, even within one swatch. Source and target are
  // then the same, so neither the dialog nor the colours are touched.
  Release(f.picker, x + 1, y);  // one pixel away: a drag onto the same swatch
  EXPECT_TRUE(f.prompts.isEmpty());
  EXPECT_TRUE(f.log.isEmpty());
  Press(f.picker, x, y);
  Release(f.picker, x, y);
  EXPECT_EQ(f.prompts, QStringList{QStringLiteral("Select a new color")});
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kRed, kGreen}));
  EXPECT_EQ(f.log, QStringList({"Selecting", "Done", "Changed"}));
  f.log.clear();
  f.answer.reset();
  Press(f.picker, x, y);
  Release(f.picker, x, y);
  // Selecting and Done stay paired when the dialog is cancelled; Changed is what tells the owner
  // of a new colour.
  EXPECT_EQ(f.log, QStringList({"Selecting", "Done"}));  // cancelled: nothing changes
}

TEST(ColorsPicker, DraggingMovesASwatchAndOptionCopiesIt) {
  using namespace MouseEvents;
  Fixture f(100, 20, {kRed, kGreen, kBlue});
  // The pitch is (89 - 4) / 3 = 28.33, so the swatches start at 11, 39 and 67.
  const auto lefts = f.picker.ItemList();
  const int y = 16;  // below the remove marks
  Press(f.picker, lefts[0] + 5, y);
  EXPECT_TRUE(f.picker.IsDown());
  // The pointer goes to x = 77, inside the third swatch.
  Drag(f.picker, lefts[2] + 10, y);
  const QImage during = f.Paint();
  EXPECT_FALSE(f.picker.IsDown());  // the pressed look ends as the pointer moves
  // The drag box follows the pointer, held inside the strip: at (x - 5, height - 11), 8 x 8.
  EXPECT_EQ(QColor(during.pixel(lefts[2] + 10 - 5 + 4, 20 - 11 + 4)), QColor(Qt::red));
  Release(f.picker, lefts[2] + 10, y);
  // A plain drag takes the colour out and puts it in at the target's place, shifting the others to
  // the left.
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kGreen, kBlue, kRed}));
  EXPECT_EQ(f.log, QStringList{"Changed"});

  // Same count and width as before, so the positions read earlier still hold.
  f.picker.SetColors({kRed, kGreen, kBlue}, false);
  f.Paint();
  Press(f.picker, lefts[0] + 5, y);
  Drag(f.picker, lefts[2] + 10, y);
  // Option is given at the release alone, so that is when the choice between moving and copying is
  // made. The copy overwrites the target's blue instead of being inserted, and the count stays at
  // three.
  Release(f.picker, lefts[2] + 10, y, Qt::AltModifier);
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kRed, kGreen, kRed}));
}

TEST(ColorsPicker, APressLeftOfTheFirstSwatchNamesNoSwatch) {
  using namespace MouseEvents;
  Fixture f(100, 20, {kRed, kGreen, kBlue});
  const int first = f.picker.ItemList()[0];
  Press(f.picker, first, 10);  // exactly on the first left x: no swatch
  // x = 51 is in the second swatch: had the press taken hold of red, this release would have
  // reordered the list.
  Release(f.picker, first + 40, 10);
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kRed, kGreen, kBlue}));
}

TEST(ColorsPicker, SingleModeActsAsAPushButton) {
  using namespace MouseEvents;
  Fixture f(50, 20, {kRed});
  f.picker.SetAllowMultipleColors(false);
  f.Paint();
  f.answer = kBlue;
  Press(f.picker, 20, 10);
  EXPECT_TRUE(f.picker.IsDown());
  // x = 80 is beyond the 50-pixel widget, which lifts the button without ending the gesture.
  Drag(f.picker, 80, 10);
  EXPECT_FALSE(f.picker.IsDown());
  Drag(f.picker, 25, 12);
  Release(f.picker, 25, 12);  // back inside: a click
  EXPECT_EQ(f.picker.GetColor(), kBlue);

  f.prompts.clear();
  Press(f.picker, 20, 10);
  Drag(f.picker, 80, 10);
  Release(f.picker, 80, 10);  // let go outside: nothing
  EXPECT_TRUE(f.prompts.isEmpty());
}

TEST(ColorsPicker, KeysOpenTheDialogOnlyInSingleMode) {
  using namespace MouseEvents;
  Fixture f(50, 20, {kRed});
  EXPECT_FALSE(Key(f.picker, Qt::Key_Space));  // multiple mode: not consumed
  f.picker.SetAllowMultipleColors(false);
  // The key is consumed even when the dialog is cancelled, as it is here with no answer set.
  for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) EXPECT_TRUE(Key(f.picker, key)) << key;
  EXPECT_EQ(f.prompts.size(), 3);
  EXPECT_TRUE(f.log.isEmpty());  // cancelled each time, and no Selecting events on this path
  f.answer = kGreen;
  EXPECT_TRUE(Key(f.picker, Qt::Key_Return));
  EXPECT_EQ(f.picker.GetColor(), kGreen);
  EXPECT_EQ(f.log, QStringList{"Changed"});
}

TEST(ColorsPicker, SetColorsComparesByTheVisibleBytes) {
  Fixture f(50, 20, {kRed, kBlue});
  Color translucentRed = kRed;
  // Only the transparency differs; red, green and blue are equal, so the lists count as the same
  // and Changed stays silent.
  translucentRed.transparency = 128;
  f.picker.SetColors({translucentRed, kBlue}, true);
  EXPECT_TRUE(f.log.isEmpty());
  f.picker.SetColors({kGreen}, true);
  EXPECT_EQ(f.log, QStringList{"Changed"});
  f.picker.SetColors(kRed, kGreen);  // the variadic form raises nothing
  EXPECT_EQ(f.picker.GetColors(), (QList<Color>{kRed, kGreen}));
  EXPECT_EQ(f.log.size(), 1);
  // An empty list is replaced by a single black entry, so the picker still has a swatch to show.
  f.picker.SetColors(QList<Color>{}, false);
  EXPECT_EQ(f.picker.GetColors(), QList<Color>{kBlack});
}

TEST(ColorsPicker, TheMenuZoneReportsAndTakesNoGesture) {
  using namespace MouseEvents;
  Fixture f(60, 20, {kRed});
  f.picker.SetHasMenu(true);
  // The menu zone is the right-hand 11 pixels, here from x = 49.
  Press(f.picker, 55, 10);
  EXPECT_EQ(f.log, QStringList{"Menu"});
}

TEST(ColorSetManager, ThreeBytesPerColourInOrder) {
  EXPECT_EQ(ColorSetManager::ArrayToSet({}), QByteArray());
  EXPECT_EQ(ColorSetManager::ArrayToSet({Color::FromHex(0xFFFFFF)}), QByteArray::fromHex("ffffff"));
  // Red, green and blue follow one another without separators or a transparency byte, so two
  // colours make six bytes.
  EXPECT_EQ(ColorSetManager::ArrayToSet({kRed, kBlue}), QByteArray::fromHex("ff00000000ff"));
}

}  // namespace
