// Building a window from design tables: an object is complete before the next is made, and a
// failing object stops the build there.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QWidget>
#include <stdexcept>

#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/Timer.h"

namespace {

using ControlDesign::GeometryRow;
using ControlDesign::Kind;
using ControlDesign::LockLeft;
using ControlDesign::LockNone;
using ControlDesign::ObjectRow;
using ControlDesign::PropertyRow;
using ControlDesign::TimerRow;

// Row order is build order: "panel" has to come before "inner", which names it as parent.
const ObjectRow kObjects[] = {
    {"panel", Kind::Visual, "Canvas", nullptr, ControlDesign::Create<Canvas>},
    {"tick", Kind::Timer, "Timer", nullptr, ControlDesign::Create<Timer>},
    {"inner", Kind::Visual, "Canvas", "panel", ControlDesign::Create<Canvas>},
    // A plain widget where a canvas is expected: the build stops here.
    {"wrong", Kind::Visual, "Canvas", nullptr, ControlDesign::Create<QWidget>},
    {"after", Kind::Visual, "Canvas", nullptr, ControlDesign::Create<Canvas>},
};

// Positions are relative to the window even for nested controls, so "inner" is given as 15, 30
// although its parent starts at 10, 20.
const GeometryRow kGeometry[] = {
    {"panel", 10, 20, 100, 50, false, true, LockNone, 0, false, false, true, true},
    {"inner", 15, 30, 5, 6, true, false, LockLeft, 0, true, true, false, true},
    {"wrong", 0, 0, 1, 1, true, true, LockNone, 0, false, false, false, false},
    {"after", 0, 0, 1, 1, true, true, LockNone, 0, false, false, false, false},
};

const PropertyRow kProperties[] = {{"inner", "AcceptTabs", true}};

const TimerRow kTimers[] = {{"tick", 70, Timer::ModeOff, "tick_Action", [](QWidget*, QObject*, int) {}}};

TEST(ControlDesign, BuildStopsAtTheFirstFailingObject) {
  using namespace ControlDesign;
  QWidget window;
  Registry registry;
  const Group group{kObjects, kGeometry, {}, kProperties, kTimers, {}, {}};
  // The throw comes from "wrong", the fourth row; what was built before it stays registered, which
  // the checks below rely on.
  EXPECT_THROW(BuildGroup(&window, registry, group), std::runtime_error);

  ASSERT_NE(registry.Find("panel"), nullptr);
  auto* inner = qobject_cast<Canvas*>(registry.Find("inner"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->parentWidget(), registry.Find("panel"));
  EXPECT_EQ(WindowRect(inner, &window), QRect(15, 30, 5, 6));
  // The window position less the parent's: 15 - 10 = 5 and 30 - 20 = 10.
  EXPECT_EQ(inner->pos(), QPoint(5, 10));
  EXPECT_FALSE(inner->isEnabled());
  EXPECT_TRUE(inner->AcceptTabs());
  EXPECT_EQ(static_cast<Timer*>(registry.Find("tick"))->Period(), 70);
  // The failing object was added before its class was checked; nothing after it exists.
  EXPECT_NE(registry.Find("wrong"), nullptr);
  EXPECT_EQ(registry.Find("after"), nullptr);
  // panel, tick, inner and wrong.
  EXPECT_EQ(registry.Objects().size(), 4);
}

TEST(ControlDesign, UnknownDesignPropertyIsAnError) {
  using namespace ControlDesign;
  const ObjectRow objects[] = {{"panel", Kind::Visual, "Canvas", nullptr, ControlDesign::Create<Canvas>}};
  const PropertyRow properties[] = {{"panel", "NoSuchProperty", 1}};
  QWidget window;
  Registry registry;
  // The shared geometry also has rows for objects this group does not create. Those are no error,
  // as the page test below shows, so the unknown property name is what makes the build fail.
  const Group group{objects, kGeometry, {}, properties, {}, {}, {}};
  EXPECT_THROW(BuildGroup(&window, registry, group), std::runtime_error);
}

TEST(ControlDesign, ControlsSitOnThePageTheirRowGives) {
  using namespace ControlDesign;
  const ObjectRow panel[] = {{"pages", Kind::Visual, "QStackedWidget", nullptr, ControlDesign::Create<QStackedWidget>}};
  const ObjectRow controls[] = {
      {"onTwo", Kind::Visual, "Canvas", "pages", ControlDesign::Create<Canvas>, nullptr, 2},
      // The panel has no page 9: the build stops at this control.
      {"onNine", Kind::Visual, "Canvas", "pages", ControlDesign::Create<Canvas>, nullptr, 9},
  };
  // Both builds below use this one table, so the first meets rows for controls that do not exist
  // yet and must pass over them.
  const GeometryRow geometry[] = {
      {"pages", 28, 4, 300, 200, true, true, LockNone, 0, false, false, false, false},
      {"onTwo", 40, 14, 10, 10, true, true, LockNone, 0, false, false, false, false},
      {"onNine", 0, 0, 1, 1, true, true, LockNone, 0, false, false, false, false},
  };
  QWidget window;
  Registry registry;
  // The stack is built as a group of its own because its pages have to exist before controls can
  // be placed on them. The second build finds it by name through the shared registry.
  BuildGroup(&window, registry, Group{panel, geometry, {}, {}, {}, {}, {}});
  auto* pages = qobject_cast<QStackedWidget*>(registry.Find("pages"));
  ASSERT_NE(pages, nullptr);
  // Three pages get indexes 0 to 2, so page 2 is the last valid one and 9 is out of range.
  for (int i = 0; i < 3; ++i) pages->addWidget(new QWidget);

  EXPECT_THROW(BuildGroup(&window, registry, Group{controls, geometry, {}, {}, {}, {}, {}}), std::runtime_error);
  auto* onTwo = qobject_cast<Canvas*>(registry.Find("onTwo"));
  ASSERT_NE(onTwo, nullptr);
  // The page number counts from zero, and the control becomes a child of that page, not of the
  // stack itself.
  EXPECT_EQ(onTwo->parentWidget(), pages->widget(2));
  EXPECT_EQ(WindowRect(onTwo, &window), QRect(40, 14, 10, 10));
  // Unlike an object of the wrong class, a control whose page is missing never reaches the
  // registry.
  EXPECT_EQ(registry.Find("onNine"), nullptr);
}

}  // namespace
