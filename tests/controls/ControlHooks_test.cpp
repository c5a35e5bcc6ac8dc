// The events a control asks its owner about (rather than announces) are hooks with a written
// default: a control whose owner set none must behave as if the owner answered False (or gave no
// picture), and one whose owner did must follow the answer.
#include <gtest/gtest.h>

#include "MouseEvents.h"
#include "controls/LargeList.h"
#include "controls/RateControl.h"
#include "controls/cImageButton.h"
#include "platform/Canvas.h"
#include "platform/TextField.h"

namespace {

// A press that the owner does not take ends there: no drag or release follows.
TEST(ControlHooks, ACanvasPressIsCapturedOnlyWhenTheOwnerTakesIt) {
  using namespace MouseEvents;
  for (const bool taken : {false, true}) {
    Canvas canvas;
    canvas.resize(50, 50);
    int drags = 0;
    QObject::connect(&canvas, &Canvas::MouseDrag, [&](int, int) { ++drags; });
    if (taken) canvas.MouseDown = [](int, int) { return true; };
    Press(canvas, 5, 5);
    Drag(canvas, 8, 8);
    EXPECT_EQ(drags, taken ? 1 : 0) << "taken " << taken;
  }
}

// Whether the control took a typed key.
bool Typed(QWidget& w, const QString& text) {
  QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &e);
  return e.isAccepted();
}

TEST(ControlHooks, AKeyTravelsOnUnlessTheOwnerConsumesIt) {
  Canvas canvas;
  EXPECT_FALSE(Typed(canvas, QStringLiteral("a")));  // no owner answer: the key goes on to the parent
  QStringList asked;
  canvas.KeyDown = [&](const QString& key) {
    asked << key;
    return true;
  };
  EXPECT_TRUE(Typed(canvas, QStringLiteral("a")));
  EXPECT_EQ(asked, QStringList{QStringLiteral("a")});

  TextField field;
  EXPECT_FALSE(field.KeyDown);  // the field types the key itself
  field.KeyDown = [](const QString&) { return true; };
  Typed(field, QStringLiteral("b"));
  EXPECT_TRUE(field.Text().isEmpty());  // consumed before the field saw it
}

// The picture button takes every press itself; the owner's answer only decides whether the
// release is reported.
TEST(ControlHooks, TheImageButtonRemembersTheOwnersAnswer) {
  using namespace MouseEvents;
  cImageButton button;
  button.resize(20, 20);
  Press(button, 2, 2);
  EXPECT_FALSE(button.bMouseDownHandled);
  Release(button, 2, 2);
  button.MouseDown = [](int, int) { return true; };
  Press(button, 2, 2);
  EXPECT_TRUE(button.bMouseDownHandled);
  Release(button, 2, 2);
}

TEST(ControlHooks, UnsetAnswersAreFalseOrNone) {
  LargeList list;
  EXPECT_FALSE(list.KeyDown);
  EXPECT_FALSE(list.GenericIcon);
  RateControl rating;
  EXPECT_FALSE(rating.AllowChange);
  // The rating asks on entry; without an owner answer that must not fail.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&rating, &enter);
}

}  // namespace
