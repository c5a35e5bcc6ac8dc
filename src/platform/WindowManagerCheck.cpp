/*
 * Tells whether a live window manager is present by following a property from the root window to
 * the window it names, then checking that this window names itself. Running takes the connection
 * from Qt and reads the property through NamedWindow; a step that yields nothing ends in false.
 * Each query waits for the server's reply.
 */
#include "platform/WindowManagerCheck.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdlib>

namespace WindowManagerCheck {

namespace {

xcb_atom_t CheckAtom(xcb_connection_t* connection) {
  static const char kName[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for an existing atom only, so the check does not create the name; the length leaves
  // out the terminating zero.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The window that `window`'s check property names; none when it has no such property.
xcb_window_t NamedWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t check) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t named = XCB_WINDOW_NONE;
  // An absent property still brings a reply, with no type, so a non-null reply alone proves
  // nothing.
  if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return named;
}

}  // namespace

bool Running() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  const xcb_atom_t check = CheckAtom(connection);
  if (check == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_window_t named = NamedWindow(connection, root, check);
  // A manager that ended leaves the root's property behind, naming a window that is gone.
  return named != XCB_WINDOW_NONE && NamedWindow(connection, named, check) == named;
}

}  // namespace WindowManagerCheck
