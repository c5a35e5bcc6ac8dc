#pragma once
#include <QRect>

class QMenu;
class QWidget;

// Helpers for menus built on the fly and for deciding what a rendering must draw.
namespace GlobalModule {

// Takes a menu built on the fly apart, last item first: submenus are taken apart the same way, and
// each item the menu owns (one it made, or one made with the menu as its parent) has its data and
// icon cleared and is released, with whatever it holds, such as the song of a link item. Items
// that some other object owns (shared actions) are only taken out of the menu, untouched. With
// `close` the menu itself is released too (it must then have been made with new). Released
// objects are deleted once control returns to the event loop, so it is safe to call from a
// handler of one of the menu's own items. An absent menu is ignored.
void DemolishMenu(QMenu* menu, bool close);

// Puts a separator at the end of the menu, unless the menu is absent, empty or already ends with one.
void AddDivider(QMenu* menu);

// Whether the bounds overlap the rectangle x, y, w, h; bounds that only touch at an edge or a
// corner count as overlapping. An absent control answers false.
bool WithinRect(const QRect& bounds, int x, int y, int w, int h);
bool WithinRect(const QWidget* control, int x, int y, int w, int h);

}  // namespace GlobalModule
