// The window manager check. On a real X server (a virtual display of its own, no manager): none at
// first; a check window that names itself, named from the root window, is a manager; the root's
// property left behind by a manager that ended is not. Elsewhere there is never one.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

#include "platform/WindowManagerCheck.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

void Name(xcb_connection_t* c, xcb_window_t on, xcb_atom_t check, xcb_window_t named) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &named);
}

TEST(WindowManagerCheck, SeesAManagerOnlyWhileItsCheckWindowNamesItself) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) {
    EXPECT_FALSE(WindowManagerCheck::Running());
    GTEST_SKIP() << "not on an X server";
  }
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  ASSERT_NE(check, XCB_ATOM_NONE);
  ASSERT_FALSE(WindowManagerCheck::Running()) << "a window manager runs on the test's display";

  const xcb_window_t manager = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, manager, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  Name(c, root, check, manager);
  xcb_flush(c);
  EXPECT_FALSE(WindowManagerCheck::Running()) << "the check window does not name itself yet";
  Name(c, manager, check, manager);
  xcb_flush(c);
  EXPECT_TRUE(WindowManagerCheck::Running());

  xcb_destroy_window(c, manager);
  xcb_flush(c);
  EXPECT_FALSE(WindowManagerCheck::Running()) << "the manager ended, its root property stays";
  xcb_delete_property(c, root, check);
  xcb_flush(c);
}

}  // namespace
