// The window's contextual menu, the art menu, the bar's menu, browser, info and Genius buttons,
// the set-up of the bar's controls as they open, and what a click on the window itself does.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPoint>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/PlayerPosition.h"
#include "controls/cImageButton.h"
#include "core/BundlePictures.h"
#include "core/GlobalModule_Menus.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Canvas.h"
#include "platform/ControlDesign.h"
#include "platform/VarnoliteWindow.h"
#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/MenuPlacement.h"

namespace Logic = PlayerBarLogic;

namespace {

const QString kLocate = QStringLiteral("kLocate");
const QString kExport = QStringLiteral("kExport");

// Adds the items to the menu; each action remembers its command in the map.
void AddItems(QMenu* menu, const QList<Logic::MenuItem>& items, QHash<QAction*, Logic::MenuItem::Command>& commands) {
  for (const Logic::MenuItem& item : items) {
    if (item.command == Logic::MenuItem::Separator) {
      menu->addSeparator();
      continue;
    }
    if (!item.children.isEmpty()) {
      AddItems(menu->addMenu(item.text), item.children, commands);
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    commands.insert(action, item.command);
  }
}

}  // namespace

QAction* PlayerBar::PopUp(QMenu& menu, const QPoint& at) { return ExecMenu ? ExecMenu(menu, at) : menu.exec(at); }

void PlayerBar::OpenCMM(int x, int y) {
  const QPoint pointer = FramePointer::Position();
  const QPoint at(x == -1 ? pointer.x() : x, y == -1 ? pointer.y() : y);
  PopUpCMM([at](const QSize&) { return at; });
}

void PlayerBar::PopUpCMM(const std::function<QPoint(const QSize& menuSize)>& topLeftFor) {
  Logic::MenuState state;
  state.kioskMode = ShellState::KioskMode;
  state.shuffleEnabled = OwnEnabled(cShuffleButton());
  state.loopEnabled = OwnEnabled(cLoopButton());
  state.shuffleMode = bShuffleMode;
  state.loopMode = int(iLoopMode);
  state.displayFullscreen = GlobalModule::DisplayFullscreen();
  state.fullscreenSetting = Preferences::Fullscreen;
  state.showInfo = Preferences::ShowInfo;
  state.browserOpen = GlobalModule::BrowserOpen;

  // Built anew from the state of this moment, and taken apart after the choice.
  auto* menu = new QMenu();
  QHash<QAction*, Logic::MenuItem::Command> commands;
  AddItems(menu, Logic::ContextualMenuItems(state), commands);
  QAction* chosen = PopUp(*menu, topLeftFor(menu->sizeHint()));
  const Logic::MenuItem::Command command =
      chosen ? commands.value(chosen, Logic::MenuItem::None) : Logic::MenuItem::None;
  GlobalModule::DemolishMenu(menu, true);
  RunMenuCommand(command);
}

void PlayerBar::RunMenuCommand(int command) {
  using Item = Logic::MenuItem;
  switch (command) {
    case Item::Kiosk:
      w.shell().ToggleKiosk();
      break;
    case Item::Preferences:
      w.shell().OpenPreferences();
      break;
    // The menu and the button toggle shuffle by the same code.
    case Item::Shuffle:
      cShuffleButton()->Push();
      break;
    case Item::RepeatAll:
      SetLoopMode(1);
      break;
    case Item::RepeatOff:
      SetLoopMode(0);
      break;
    case Item::RepeatOne:
      SetLoopMode(2);
      break;
    case Item::Fullscreen:
      w.shell().ToggleFullScreen();
      break;
    case Item::Info:
      peers.ToggleInfo();
      break;
    case Item::Browser:
      peers.ToggleBrowser(true);
      break;
    case Item::Quit:
      Quit();
      break;
    default:
      break;
  }
}

// Quitting saves the settings and caches like any other quit. It is posted, so the menu's own
// handling has finished before the window goes away.
void PlayerBar::Quit() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { WindowServices::shell().Quit(); }, Qt::QueuedConnection);
}

// ---- The bar's buttons.

// Beside the button in full screen, below it otherwise; a menu that does not fit below the button
// stands on it instead, as the bar's other menus do, rather than being pushed up over it.
void PlayerBar::cContextualMenu_Action(cImageButton* control) {
  const QRect button = ControlDesign::WindowRect(control, w.Content()).translated(w.Content()->mapToGlobal(QPoint()));
  if (GlobalModule::DisplayFullscreen()) {
    OpenCMM(button.left() + button.width(), button.top());
    return;
  }
  const MenuPlacement placement = MenuPlacement::Place(button, MenuPlacement::ScreenFrameOf(&w.Window()), 0, false, 0);
  PopUpCMM([&placement](const QSize& menuSize) { return placement.TopLeftFor(menuSize); });
}

void PlayerBar::cBrowserButton_Action(cImageButton* control) { peers.ToggleBrowser(true); }

void PlayerBar::cInfoButton_Action(cImageButton* control) { peers.ToggleInfo(); }

void PlayerBar::cGeniusButton_Action(cImageButton* control) {}

// ---- The controls open.

// The menu buttons act on the press and show a drop-down mark.
void PlayerBar::cContextualMenu_Open(cImageButton* control) { control->HasMenu = true; }
void PlayerBar::cLinkMenu_Open(cImageButton* control) { control->HasMenu = true; }
void PlayerBar::cTunemarkMenu_Open(cImageButton* control) { control->HasMenu = true; }
void PlayerBar::cRecentMenu_Open(cImageButton* control) { control->HasMenu = true; }

// The volume button stays pressed while its drop-down is open: the window sets and clears it.
void PlayerBar::cVolumeButton_Open(cImageButton* control) {
  control->ManualSwitchPressed = true;
  control->HasMenu = true;
}

void PlayerBar::cShuffleButton_Open(cImageButton* control) { control->ManualSwitchPressed = false; }

void PlayerBar::cPlayer_Open(PlayerPosition* control) {
  control->AlternateAppearance = true;
  control->DurationAsRemaining = Preferences::ShowDurationAsRemains;
}

// ---- A click on the window itself.

bool PlayerBar::Event_MouseDown(int x, int y) {
  // The window follows a drag: its own presses wait.
  if (framePart.MouseDragging()) return false;
  w.Content()->setFocus(Qt::MouseFocusReason);
  const bool contextual = ContextualClickNow();
  if (ShellState::KioskMode) {
    if (contextual) OpenCMM(-1, -1);
    return false;
  }
  const bool onArt = peers.PointIsOnArtwork(QPoint(x, y));
  // A click at the foot of the window while the bar is hidden brings the hidden items back.
  PlayerPosition* player = cPlayer();
  if (player->isVisible() && !cPlaybackControls()->isEnabled() &&
      ControlDesign::WindowRect(player, w.Content()).top() <= y) {
    peers.DoMouseMoveUpdate();
    return false;
  }
  if (onArt) {
    OpenArtMenu();
  } else if (contextual) {
    OpenCMM(-1, -1);
  }
  return false;
}

void PlayerBar::OpenArtMenu() {
  auto* menu = new QMenu();
  const bool noTrack = peers.DisplayingNoTrack();
  if (noTrack) {
    menu->addAction(QStringLiteral("Play a Song to See Links"))->setEnabled(false);
  } else {
    // A stream has no place in the library to reveal.
    if (peers.Track().iTrackKind != 1) {
      QAction* locate = menu->addAction(QStringLiteral("Locate Track"));
      if (const PicturePtr icon = _x_BrowserLinkSearch::BrowserLinkSearch()) {
        locate->setIcon(QIcon(QPixmap::fromImage(icon->Composite())));
      }
      locate->setData(kLocate);
      menu->addSeparator();
    }
    LinkManager::AddLinkMenus(menu, true, true, false);
    GlobalModule::AddDivider(menu);
    QAction* exportItem = menu->addAction(QStringLiteral("Export Artwork..."));
    exportItem->setData(kExport);
    exportItem->setEnabled(peers.Track().bCanExportArtwork);
  }
  QAction* chosen = PopUp(*menu, FramePointer::Position());
  const QString tag = chosen ? chosen->data().toString() : QString();
  GlobalModule::DemolishMenu(menu, true);
  // A link command runs through its own item; only these two are the window's.
  if (tag == kLocate) {
    peers.LocateCurrentSong(true);
  } else if (tag == kExport) {
    peers.ExportArtwork();
  }
}
