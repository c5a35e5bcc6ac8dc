/*
 * Thin named look-ups over the shared menu bar, so that callers need neither the item names nor
 * MenuBar1 itself. Calls pass through one of two helpers to MenuBar1::Instance(), which builds the
 * bar if none exists yet, and the search runs again on each call. Nothing is cached here, because
 * an item can be closed, or the whole bar discarded, between two calls.
 */
#include "app/MenuAccessors.h"

#include <QString>

#include "app/MenuBar1.h"

namespace {
// The name must match the objectName from the design table exactly. With the default index of -1
// the Index property is ignored, so for an array the first member in menu order is returned.
QAction* ItemNamed(const char* name, int index = -1) {
  return MenuBar1::Instance().Item(QString::fromLatin1(name), index);
}
// Finds the item first and then takes its menu, so the answer is nullptr both for a missing name
// and for an item that carries no submenu.
QMenu* MenuNamed(const char* name) { return MenuBar1::Instance().Menu(QString::fromLatin1(name)); }
}  // namespace

QAction* HelpMacAppStore() { return ItemNamed("HelpMacAppStore"); }
QAction* BrowserReload() { return ItemNamed("BrowserReload"); }
QAction* BrowserViewasGrid() { return ItemNamed("BrowserViewasGrid"); }
QAction* BrowserViewasList() { return ItemNamed("BrowserViewasList"); }
QAction* FileShowCurrentSong() { return ItemNamed("FileShowCurrentSong"); }
QAction* FileShowCurrentSongBrowser() { return ItemNamed("FileShowCurrentSongBrowser"); }
QAction* BrowserHome() { return ItemNamed("BrowserHome"); }
QAction* BrowserForward() { return ItemNamed("BrowserForward"); }
QAction* BrowserBack() { return ItemNamed("BrowserBack"); }
QAction* FileKioskMode() { return ItemNamed("FileKioskMode"); }
QAction* OrientationTopBottom() { return ItemNamed("OrientationTopBottom"); }
QAction* OrientationLeftRight() { return ItemNamed("OrientationLeftRight"); }
QAction* OrientationAuto() { return ItemNamed("OrientationAuto"); }
QAction* ScaleEnormous() { return ItemNamed("ScaleEnormous"); }
QAction* ScaleHuge() { return ItemNamed("ScaleHuge"); }
QAction* ScaleLarge() { return ItemNamed("ScaleLarge"); }
QAction* ScaleNormal() { return ItemNamed("ScaleNormal"); }
QAction* ScaleSmall() { return ItemNamed("ScaleSmall"); }
QAction* ScaleTiny() { return ItemNamed("ScaleTiny"); }
QAction* ScaleDecrease() { return ItemNamed("ScaleDecrease"); }
QAction* ScaleIncrease() { return ItemNamed("ScaleIncrease"); }
QAction* FileFullscreen() { return ItemNamed("FileFullscreen"); }
QAction* ViewKaraokeMode() { return ItemNamed("ViewKaraokeMode"); }
QAction* ViewShowEpisodeDescription() { return ItemNamed("ViewShowEpisodeDescription"); }
QAction* ViewShowLyrics() { return ItemNamed("ViewShowLyrics"); }
QAction* ViewShowInfo() { return ItemNamed("ViewShowInfo"); }
QAction* ViewShowBackNext() { return ItemNamed("ViewShowBackNext"); }
QAction* ViewShowBrowserCloseBox() { return ItemNamed("ViewShowBrowserCloseBox"); }
QAction* FileShowBrowser() { return ItemNamed("FileShowBrowser"); }
// Sits in the Toolbar submenu and can carry a check mark, unlike FileShowBrowser, which is a
// separate, uncheckable item.
QAction* ViewMenuBrowser() { return ItemNamed("ViewMenuBrowser"); }
QAction* ViewMenuInfo() { return ItemNamed("ViewMenuInfo"); }
QAction* ViewMenuLinks() { return ItemNamed("ViewMenuLinks"); }
QAction* ViewMenuTunemarks() { return ItemNamed("ViewMenuTunemarks"); }
QAction* ViewMenuRecent() { return ItemNamed("ViewMenuRecent"); }
QAction* ViewMenuShuffleLoop() { return ItemNamed("ViewMenuShuffleLoop"); }
QAction* FileClose() { return ItemNamed("FileClose"); }
// The design has members 0 ("None") to 5 (five stars). An index of 6 finds nothing and gives
// nullptr, while a negative one matches the first member, 0.
QAction* FileRatingStar(int index) { return ItemNamed("FileRatingStar", index); }

QMenu* LinksMenu() { return MenuNamed("LinksMenu"); }
QMenu* TunemarksMenu() { return MenuNamed("TunemarksMenu"); }
QMenu* RecentMenu() { return MenuNamed("RecentMenu"); }
QMenu* FileEQ() { return MenuNamed("FileEQ"); }
