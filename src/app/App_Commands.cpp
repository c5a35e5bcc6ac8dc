// The menu commands: one method of the application object per menu item, bound by item name.
// Most test kiosk mode first and then call one operation of another subsystem.
#include <QApplication>
#include <QWidget>

#include "app/App.h"
#include "app/AppLinks.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/Dialogs.h"

namespace {

// The interface scale ladder of "Scale Up" and "Scale Down"; a scale off the ladder stays put.
constexpr double kScaleLadder[] = {25, 75, 100, 150, 200, 300};

}  // namespace

// Ties each item name to its method through AddMenuHandler. The name is the only link to the menu,
// so renaming an item means changing its row here too. The handlers hold this object's address and
// must not be called once it is gone.
void App::ApplicationAddMenuHandlers() {
  using Plain = bool (App::*)();
  using Indexed = bool (App::*)(int);
  // Exactly one of the two pointers is set in a row. The loop below tests only indexed, so a row
  // with neither would end in a call through a null member pointer.
  struct Row {
    const char* name;
    Plain plain;
    Indexed indexed;
  };
  // Registration order; the two item arrays get the chosen item's Index.
  static const Row kRows[] = {
      {"EditPreferences", &App::EditPreferences_Action, nullptr},
      {"FileKeyboardShortcuts", &App::FileKeyboardShortcuts_Action, nullptr},
      {"FileKioskMode", &App::FileKioskMode_Action, nullptr},
      {"FileBlank", &App::FileBlank_Action, nullptr},
      {"HelpHomepage", &App::HelpHomepage_Action, nullptr},
      {"FileClose", &App::FileClose_Action, nullptr},
      {"EditAbout", &App::EditAbout_Action, nullptr},
      {"FileShowCurrentSong", &App::FileShowCurrentSong_Action, nullptr},
      {"ViewMenuLinks", &App::ViewMenuLinks_Action, nullptr},
      {"ViewMenuRecent", &App::ViewMenuRecent_Action, nullptr},
      {"ViewMenuShuffleLoop", &App::ViewMenuShuffleLoop_Action, nullptr},
      {"ViewMenuTunemarks", &App::ViewMenuTunemarks_Action, nullptr},
      {"TunemarksAddTunemark", &App::TunemarksAddTunemark_Action, nullptr},
      {"ViewMenuBrowser", &App::ViewMenuBrowser_Action, nullptr},
      {"ScaleLarge", &App::ScaleLarge_Action, nullptr},
      {"ScaleNormal", &App::ScaleNormal_Action, nullptr},
      {"ScaleHuge", &App::ScaleHuge_Action, nullptr},
      {"ScaleSmall", &App::ScaleSmall_Action, nullptr},
      {"ScaleTiny", &App::ScaleTiny_Action, nullptr},
      {"HelpProvideFeedback", &App::HelpProvideFeedback_Action, nullptr},
      {"EditCheckforUpdate", &App::EditCheckforUpdate_Action, nullptr},
      {"FileExport", &App::FileExport_Action, nullptr},
      {"FileImport", &App::FileImport_Action, nullptr},
      {"FileFind", &App::FileFind_Action, nullptr},
      {"FileFullscreen", &App::FileFullscreen_Action, nullptr},
      {"FileShowBrowser", &App::FileShowBrowser_Action, nullptr},
      {"FileShowCurrentSongBrowser", &App::FileShowCurrentSongBrowser_Action, nullptr},
      {"ViewShowBackNext", &App::ViewShowBackNext_Action, nullptr},
      {"ViewShowBrowserCloseBox", &App::ViewShowBrowserCloseBox_Action, nullptr},
      {"BrowserBack", &App::BrowserBack_Action, nullptr},
      {"BrowserForward", &App::BrowserForward_Action, nullptr},
      {"BrowserHome", &App::BrowserHome_Action, nullptr},
      {"BrowserViewasGrid", &App::BrowserViewasGrid_Action, nullptr},
      {"BrowserViewasList", &App::BrowserViewasList_Action, nullptr},
      {"ScaleDecrease", &App::ScaleDecrease_Action, nullptr},
      {"ScaleIncrease", &App::ScaleIncrease_Action, nullptr},
      {"FileRatingStar", nullptr, &App::FileRatingStar_Action},
      {"BrowserReload", &App::BrowserReload_Action, nullptr},
      {"ViewShowLyrics", &App::ViewShowLyrics_Action, nullptr},
      {"ViewKaraokeMode", &App::ViewKaraokeMode_Action, nullptr},
      {"FileBuildLyricsPlaylist", &App::FileBuildLyricsPlaylist_Action, nullptr},
      {"ViewShowEpisodeDescription", &App::ViewShowEpisodeDescription_Action, nullptr},
      {"ViewMenuInfo", &App::ViewMenuInfo_Action, nullptr},
      {"ViewShowInfo", &App::ViewShowInfo_Action, nullptr},
      {"OrientationAuto", &App::OrientationAuto_Action, nullptr},
      {"OrientationLeftRight", &App::OrientationLeftRight_Action, nullptr},
      {"OrientationTopBottom", &App::OrientationTopBottom_Action, nullptr},
      {"SidebarSize", nullptr, &App::SidebarSize_Action},
      {"ScaleEnormous", &App::ScaleEnormous_Action, nullptr},
      {"HelpMacAppStore", &App::HelpMacAppStore_Action, nullptr},
      {"HelpShareFacebook", &App::HelpShareFacebook_Action, nullptr},
  };
  for (const Row& row : kRows) {
    if (row.indexed) {
      // The method pointer is copied into the handler, so the handler does not depend on the row
      // it came from.
      AddMenuHandler(QString::fromLatin1(row.name), [this, m = row.indexed](int index) { return (this->*m)(index); });
    } else {
      // Plain commands get the index as well and ignore it, which lets both kinds share one
      // handler signature.
      AddMenuHandler(QString::fromLatin1(row.name), [this, m = row.plain](int) { return (this->*m)(); });
    }
  }
}

// ---- Windows and help.

bool App::EditPreferences_Action() {
  // Kiosk mode is handled inside OpenPreferences, which asks for the password instead of refusing
  // outright.
  OpenPreferences();
  return true;
}

bool App::FileKeyboardShortcuts_Action() {
  // In kiosk mode the command does nothing, yet the answer is still true, so a caller cannot tell
  // from it whether the command ran.
  if (!KioskMode) seams_.mainWindow->ToggleMenu();
  return true;
}

bool App::FileKioskMode_Action() {
  // Not guarded by KioskMode: this command also has to work inside kiosk mode, since it is used to
  // leave it.
  ToggleKiosk();
  return true;
}

bool App::EditAbout_Action() {
  if (!KioskMode) seams_.windows->ShowAbout();
  return true;
}

bool App::HelpAbout_Action() {
  seams_.windows->ShowAboutPanel();
  return true;
}

bool App::HelpClearCaches_Action() {
  if (!KioskMode) seams_.windows->ShowClearCaches();
  return true;
}

bool App::HelpHomepage_Action() {
  if (!KioskMode) LaunchProductPage();
  return true;
}

bool App::HelpProvideFeedback_Action() {
  if (!KioskMode) LaunchProvideFeedback();
  return true;
}

bool App::HelpMail_Action() {
  if (!KioskMode) seams_.desktop->OpenUrl(AppLinks::SupportMailUrl(ShortVersion()));
  return true;
}

bool App::HelpMacAppStore_Action() {
  LaunchMASReview();
  return true;
}

bool App::HelpShareFacebook_Action() {
  // A web browser opened over a locked display would be a way out of kiosk mode.
  if (!KioskMode) ShareOnFacebook();
  return true;
}

bool App::EditCheckforUpdate_Action() {
  if (!KioskMode) seams_.update->DoCheck(true);
  return true;
}

bool App::FileExport_Action() {
  if (!KioskMode) seams_.windows->ShowImportExport(true);
  return true;
}

bool App::FileImport_Action() {
  if (!KioskMode) seams_.windows->ShowImportExport(false);
  return true;
}

bool App::FileBuildLyricsPlaylist_Action() {
  if (!KioskMode) seams_.windows->ShowBuildPlaylist();
  return true;
}

bool App::FileClose_Action() {
  if (KioskMode) return true;
  if (QWidget* window = WindowToClose()) window->close();
  return true;
}

// Chooses what Close acts on. Closing the main window quits the application, so when it is in
// front another open window with a close button is preferred. The result is null when none of our
// windows is active, and FileClose_Action then closes nothing.
QWidget* App::WindowToClose() const {
  QWidget* front = QApplication::activeWindow();
  QWidget* main = seams_.mainWindow ? seams_.mainWindow->Window() : nullptr;
  // Any other window in front is the one the user means and is returned as it is, without the
  // tests below.
  if (!front || front != main) return front;
  // Decides whether a window can stand in for the main one. The null test comes first because the
  // history may hold empty entries; popups, tool tips and windows without a close button are
  // passed over, as the user could not close those by their frame either.
  const auto open = [main](QWidget* window) {
    return window && window != main && window->isVisible() && window->isWindow() && window->windowType() != Qt::Popup &&
           window->windowType() != Qt::ToolTip && WindowHasCloseButton(window->windowFlags());
  };
  // Read from the back: with a history of {about, preferences, main} and main in front, main is
  // skipped and preferences is returned.
  for (auto it = keyboardHistory_.crbegin(); it != keyboardHistory_.crend(); ++it) {
    if (open(*it)) return *it;
  }
  // Catches windows that are open but not in the history. Qt promises no useful order here, so
  // with several of them any one may be picked.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (open(window)) return window;
  }
  // Nothing else is open, so the main window is returned after all, and closing it quits.
  return front;
}

bool App::FileShowCurrentSong_Action() {
  // Like the preferences, this stays available in kiosk mode to whoever knows the password.
  if (seams_.kiosk->ActionAuthorized(*this)) seams_.player->ShowCurrentSong();
  return true;
}

// ---- Display.

void App::PlayerBarToggle(bool& setting) {
  // Shared body of the six player bar switches, which pass their setting by reference. The flip
  // has to come before UpdatePlayer and UpdateViewMenu, so that both run with the new value; after
  // them, bar and check mark would lag one step behind.
  seams_.mainWindow->DoMouseMoveUpdate();
  setting = !setting;
  seams_.mainWindow->UpdatePlayer(false);
  UpdateViewMenu();
}

bool App::ViewMenuLinks_Action() {
  PlayerBarToggle(Preferences::ViewLinks);
  return false;
}

bool App::ViewMenuRecent_Action() {
  PlayerBarToggle(Preferences::ViewRecent);
  return false;
}

bool App::ViewMenuShuffleLoop_Action() {
  PlayerBarToggle(Preferences::ViewShuffleLoop);
  return false;
}

bool App::ViewMenuTunemarks_Action() {
  PlayerBarToggle(Preferences::ViewTunemarks);
  return false;
}

// "Add Tunemark" of the menu bar and its Cmd+D key: the design's item, kept through the menu's rebuilds.
bool App::TunemarksAddTunemark_Action() {
  seams_.tunemarks->AddCurrentTunemark();
  return true;
}

bool App::ViewMenuBrowser_Action() {
  PlayerBarToggle(Preferences::ViewBrowser);
  return false;
}

bool App::ViewMenuInfo_Action() {
  // Answers true, where the five other player bar switches answer false.
  PlayerBarToggle(Preferences::ViewInfo);
  return true;
}

// The setting changes and the menu follows even with the browser closed; only the redraw is spared
// then, as the bar is not on show.
void App::BrowserBarToggle(bool& setting) {
  setting = !setting;
  if (seams_.mainWindow->BrowserOpen()) seams_.mainWindow->Redraw();
  UpdateViewMenu();
}

bool App::ViewShowBackNext_Action() {
  BrowserBarToggle(BrowserPreferences::HasBackNextButton);
  return true;
}

bool App::ViewShowBrowserCloseBox_Action() {
  BrowserBarToggle(BrowserPreferences::HasCloseButton);
  return true;
}

bool App::FileShowBrowser_Action() {
  seams_.mainWindow->ToggleBrowser(true);
  return true;
}

bool App::ViewShowInfo_Action() {
  seams_.mainWindow->ToggleInfo(QString(), false, true);
  return true;
}

bool App::ViewShowLyrics_Action() {
  seams_.mainWindow->ShowLyrics();
  return true;
}

bool App::ViewShowEpisodeDescription_Action() {
  seams_.mainWindow->ShowDescription();
  return true;
}

bool App::ViewKaraokeMode_Action() {
  if (!KioskMode) seams_.mainWindow->ToggleKaraokeMode();
  return true;
}

bool App::FileFullscreen_Action() {
  if (!KioskMode) seams_.mainWindow->ToggleFullScreen();
  return true;
}

bool App::FileBlank_Action() {
  if (KioskMode) return true;
  Preferences::BlankOtherScreens = !Preferences::BlankOtherScreens;
  // With closeAll false the backdrops follow the settings. In full screen, switching the blanking
  // on covers the screens and switching it off closes the backdrops; outside full screen none are
  // wanted, so only the stored setting changes.
  UpdateKioskBacks(false);
  UpdateUIMode();
  return true;
}

// The six fixed scales answer false when they ran and true when kiosk mode stopped them.
bool App::SetScale(double percent) {
  if (KioskMode) return true;
  // The scale is set before the menu is refreshed, so that the menu is updated with the new scale
  // in force.
  seams_.mainWindow->SetUIScale(percent);
  UpdateViewMenu();
  return false;
}

bool App::ScaleTiny_Action() { return SetScale(25); }
bool App::ScaleSmall_Action() { return SetScale(75); }
bool App::ScaleNormal_Action() { return SetScale(100); }
bool App::ScaleLarge_Action() { return SetScale(150); }
bool App::ScaleHuge_Action() { return SetScale(200); }
bool App::ScaleEnormous_Action() { return SetScale(300); }

// Moves one rung along the ladder. From 100, up gives 150 and down gives 75. A stored scale of 110
// matches no rung, so the loop ends without a change or a beep and only the menu is refreshed.
bool App::StepScale(bool up) {
  if (KioskMode) return true;
  const double current = Preferences::UIScale;
  constexpr int last = static_cast<int>(std::size(kScaleLadder)) - 1;
  for (int i = 0; i <= last; ++i) {
    // Exact comparison of doubles works here because the rungs are whole numbers, which a double
    // holds exactly, and the fixed scale commands use the same values.
    if (kScaleLadder[i] != current) continue;
    const int next = up ? i + 1 : i - 1;
    // The ladder has indexes 0 to 5: up from 300 gives 6 and down from 25 gives -1, and both beep
    // instead of reading outside the array.
    if (next < 0 || next > last)
      Dialogs::Beep();  // already at the end of the ladder
    else
      seams_.mainWindow->SetUIScale(kScaleLadder[next]);
    break;
  }
  UpdateViewMenu();
  return true;
}

bool App::ScaleIncrease_Action() { return StepScale(true); }
bool App::ScaleDecrease_Action() { return StepScale(false); }

bool App::SetOrientation(int orientation) {
  // Choosing the orientation already in force returns early and spares the new layout of the
  // controls.
  if (KioskMode || BrowserPreferences::Orientation == orientation) return true;
  BrowserPreferences::Orientation = orientation;
  seams_.mainWindow->AlignControls();
  return true;
}

// The numbers are the stored values of the setting: 0 automatic, 1 left and right, 2 top and
// bottom. Renumbering them would change what a saved preference means.
bool App::OrientationAuto_Action() { return SetOrientation(0); }
bool App::OrientationLeftRight_Action() { return SetOrientation(1); }
bool App::OrientationTopBottom_Action() { return SetOrientation(2); }

bool App::SidebarSize_Action(int index) {
  // The position in this array is the menu item's index: item 1 gives half, item 3 gives 0.15.
  // Reordering the items means reordering the array; an index outside it is ignored.
  static constexpr double kFractions[] = {1.0 / 3.0, 1.0 / 2.0, 2.0 / 3.0, 0.15};
  if (index >= 0 && index < static_cast<int>(std::size(kFractions)))
    seams_.mainWindow->SetSidebarSize(kFractions[index]);
  return true;
}

bool App::FileRatingStar_Action(int index) {
  // Ratings run in steps of 20 per star, so three stars are 60 and five are 100.
  if (!KioskMode) seams_.mainWindow->SetRating(index * 20);
  return true;
}

// ---- Browser.

bool App::FileFind_Action() {
  // Searching is allowed in kiosk mode if the kiosk offers the browser, so the test is looser than
  // a plain KioskMode check.
  if (KioskMode && !Preferences::KioskHasBrowser) return true;
  Seams::MainWindow* main = seams_.mainWindow;
  main->ShowSearchField();
  if (main->BrowserOpen()) return true;
  // The browser is opened before its pane is toggled into view, and the search field is then shown
  // and focused again, so that the focus ends in the field after the pane has changed.
  seams_.browser->Open();
  main->ToggleBrowser(true);
  main->ShowSearchField();
  return true;
}

bool App::FileShowCurrentSongBrowser_Action() {
  seams_.mainWindow->LocateCurrentSong(true);
  return true;
}

// Brings the browser into view before the step, so the user sees where the history went. The step
// runs before this method returns, so callers may capture this.
void App::BrowserHistoryStep(const std::function<void()>& step) {
  if (!seams_.mainWindow->BrowserOpen()) seams_.mainWindow->ToggleBrowser(true);
  step();
}

bool App::BrowserBack_Action() {
  BrowserHistoryStep([this] { seams_.browser->HistoryBack(); });
  return true;
}

bool App::BrowserForward_Action() {
  BrowserHistoryStep([this] { seams_.browser->HistoryNext(); });
  return true;
}

bool App::BrowserHome_Action() {
  // Home is level 0, the first entry of the history.
  BrowserHistoryStep([this] { seams_.browser->HistoryJumpTo(0); });
  return true;
}

bool App::BrowserViewasGrid_Action() {
  if (!KioskMode) seams_.browser->SetGridView(true);
  return true;
}

bool App::BrowserViewasList_Action() {
  if (!KioskMode) seams_.browser->SetGridView(false);
  return true;
}

bool App::BrowserReload_Action() {
  if (!KioskMode) seams_.browser->ReloadList();
  return true;
}

bool App::BrowserViewAsParent_Action() {
  seams_.browser->ClearBrowserGridView();
  // The reload makes the cleared grid setting show at once. A browser that has not been opened yet
  // has no list to rebuild, so it is left alone.
  if (seams_.browser->DidOpen()) seams_.browser->ReloadList();
  return true;
}
