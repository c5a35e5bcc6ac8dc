#pragma once
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <cstring>

// Reads a window's properties on the X server the test runs on (a virtual display of its own).
namespace XProperties {

// The program's connection to the X server; null elsewhere (offscreen).
inline xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The names in an atom-list property of the window's native window, in their order.
inline QStringList AtomNames(QWidget& window, const char* property) {
  xcb_connection_t* c = Connection();
  if (!c) return {};
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(property)), property), nullptr);
  const xcb_atom_t name = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(atom);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, xcb_window_t(window.winId()), name, XCB_ATOM_ATOM, 0, 64), nullptr);
  QStringList names;
  if (reply && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
      xcb_get_atom_name_reply_t* text = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
      if (text) names << QString::fromLatin1(xcb_get_atom_name_name(text), xcb_get_atom_name_name_length(text));
      std::free(text);
    }
  }
  std::free(reply);
  return names;
}

}  // namespace XProperties
