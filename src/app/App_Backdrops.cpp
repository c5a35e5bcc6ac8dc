// The black backdrops over every screen and the system UI mode, for kiosk mode and full screen.
#include <QGuiApplication>
#include <QScreen>

#include "app/App.h"
#include "app/SystemUiModeChoice.h"
#include "app/winBack.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/SystemUiMode.h"

namespace {

// Screen 0 is the main screen, then the others in the system's order.
QList<QScreen*> ScreensMainFirst() {
  QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary && screens.removeOne(primary)) screens.prepend(primary);
  return screens;
}

// Desktops on Linux put a window full screen by themselves, as the newer macOS does.
constexpr bool kNativeFullScreen = true;

}  // namespace

SystemUiModeChoice ChooseSystemUiMode(bool kioskMode, bool nativeFullScreen, bool showAll, bool fullscreen,
                                      bool blankOtherScreens) {
  if (kioskMode) {
    return {SystemUiMode::kModeAllHidden, SystemUiMode::kOptionDisableProcessSwitch |
                                              SystemUiMode::kOptionDisableForceQuit |
                                              SystemUiMode::kOptionDisableSessionTerminate};
  }
  if (nativeFullScreen || showAll) return {SystemUiMode::kModeNormal, 0};
  if (fullscreen && blankOtherScreens) return {SystemUiMode::kModeAllHidden, SystemUiMode::kOptionAutoShowMenuBar};
  return {SystemUiMode::kModeNormal, 0};
}

void App::UpdateKioskBacks(bool closeAll) {
  const bool wanted = !closeAll && (KioskMode || (Preferences::Fullscreen && Preferences::BlankOtherScreens));
  if (!wanted) {
    for (const QPointer<winBack>& b : winKioskBack) {
      if (b) b->close();
    }
    winKioskBack.clear();
    return;
  }
  const QList<QScreen*> screens = ScreensMainFirst();
  const int n = static_cast<int>(screens.size());
  for (int j = 0; j < n; ++j) {
    if (static_cast<int>(winKioskBack.size()) <= j) winKioskBack.emplace_back();
    // A backdrop someone closed is made again.
    if (!winKioskBack[j]) winKioskBack[j] = new winBack();
    winBack* b = winKioskBack[j];
    b->iOnScreen = j;
    b->PlaceOn(screens[j]);
    b->show();
  }
  // Backdrops of screens that have gone would stand where no screen is any more.
  while (static_cast<int>(winKioskBack.size()) > n) {
    if (winKioskBack.back()) winKioskBack.back()->close();
    winKioskBack.pop_back();
  }
  seams_.mainWindow->Show();  // in front of the backdrops
}

void App::UpdateUIMode() {
  const SystemUiModeChoice choice = ChooseSystemUiMode(KioskMode, kNativeFullScreen, UIModeShowAll,
                                                       Preferences::Fullscreen, Preferences::BlankOtherScreens);
  SystemUiMode::Set(choice.mode, choice.options);
}
