#pragma once

class QAction;
class QMenu;

// The items the program reaches by name, each looked up afresh in the shared menu bar (MenuBar1):
// nullptr once the start-up sequence has removed the item. The dynamic menus and the EQ submenu
// answer their QMenu, which their builders empty and refill.

QAction* HelpMacAppStore();
QAction* BrowserReload();
QAction* BrowserViewasGrid();
QAction* BrowserViewasList();
QAction* FileShowCurrentSong();
QAction* FileShowCurrentSongBrowser();
QAction* BrowserHome();
QAction* BrowserForward();
QAction* BrowserBack();
QAction* FileKioskMode();
QAction* OrientationTopBottom();
QAction* OrientationLeftRight();
QAction* OrientationAuto();
QAction* ScaleEnormous();
QAction* ScaleHuge();
QAction* ScaleLarge();
QAction* ScaleNormal();
QAction* ScaleSmall();
QAction* ScaleTiny();
QAction* ScaleDecrease();
QAction* ScaleIncrease();
QAction* FileFullscreen();
QAction* ViewKaraokeMode();
QAction* ViewShowEpisodeDescription();
QAction* ViewShowLyrics();
QAction* ViewShowInfo();
QAction* ViewShowBackNext();
QAction* ViewShowBrowserCloseBox();
QAction* FileShowBrowser();
QAction* ViewMenuBrowser();
QAction* ViewMenuInfo();
QAction* ViewMenuLinks();
QAction* ViewMenuTunemarks();
QAction* ViewMenuRecent();
QAction* ViewMenuShuffleLoop();
QAction* FileClose();
QAction* FileRatingStar(int index);

QMenu* LinksMenu();
QMenu* TunemarksMenu();
QMenu* RecentMenu();
QMenu* FileEQ();
