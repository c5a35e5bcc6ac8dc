// Start-up and quit of the application object.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include "app/App.h"
#include "app/AppLinks.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "artwork/CleanTimer.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "platform/DockTile.h"
#include "platform/Timer.h"
#include "platform/UrlOpener.h"

namespace {
constexpr int kReviewDelayMs = 5000;
}

// A quit asked for while start-up waits on a message (the desktop logging out) has already run the
// whole quit sequence; start-up then goes no further, so nothing shows a window or counts a launch
// after the settings were saved.
void App::OpenStep(const char* name, const std::function<void()>& step) {
  if (!closed_) RunStep(name, step);
}

void App::Event_Open() {
  const AppSeams& s = seams_;
  OpenStep("InitDebugLog", [&] { s.webRemote->InitDebugLog(); });
  // Items the program does not offer; the bar is shared, so they go from every window's menus.
  OpenStep("RemoveItems", [&] {
    MenuBar1& bar = MenuBar1::Instance();
    bar.Close(BrowserReload());
    bar.Close(ViewShowBrowserCloseBox());
    bar.Close(ViewShowBackNext());
    bar.Close(ViewShowLyrics());
    bar.Close(ViewShowEpisodeDescription());
  });
  // The player counts as answering until the first status poll says otherwise.
  OpenStep("Responsive", [&] { s.player->SetResponsive(true); });
  OpenStep("LoadSettings", [&] { s.settings->Load(); });
  // A crash between a cache's write aside and its rename leaves the new file beside the old one for
  // good: each cache removes its own, now that this copy alone runs on them and before it saves any.
  OpenStep("RemoveUnfinishedSaves", [&] {
    s.browser->RemoveUnfinishedSaves();
    s.radio->RemoveUnfinishedSaves();
    s.artwork->RemoveUnfinishedSaves();
  });
  // The browser's cache file may hold many megabytes: read on a worker while the start goes on,
  // it is in memory before the first list asks for it, and the window never waits on the reading.
  OpenStep("StartLoadingBrowserCache", [&] { s.browser->StartLoadingCache(); });
  OpenStep("CheckLaunchFromScript", [&] { CheckLaunchFromScript(); });
  OpenStep("UpdateViewMenu", [&] { UpdateViewMenu(); });
  OpenStep("RemoveReviewItem", [&] { MenuBar1::Instance().Close(HelpMacAppStore()); });
  OpenStep("TextCompression", [&] { s.look->SetTextCompression(1); });
  OpenStep("LoadCurrentScheme", [&] { s.look->LoadCurrentScheme(); });
  // The announcements skip the track that is already playing at start.
  OpenStep("FirstAnnounce", [&] { s.nowPlaying->SetFirstAnnounce(); });
  OpenStep("FirstRun", [&] {
    if (Preferences::FirstRun) s.player->BringCurrentProcessForward();
  });
  OpenStep("HideiTunes", [&] {
    if (Preferences::HideiTunes) s.player->HideiTunes();
  });
  OpenStep("ShowMainWindow", [&] {
    // The window is made without the application's icon and given it right after: a window made
    // while the application has one is sent it twice (at its creation and again as its own), each
    // time every size converted and sent to the display, which the first paint waited for.
    QApplication::setWindowIcon(QIcon());
    // Kiosk mode brings up the main window itself, full screen, and asks for no password at start.
    if (Preferences::KioskMode)
      SetKioskMode(true, true);
    else
      s.mainWindow->Show();
    DockItem().ResetIcon();
  });
  OpenStep("UpdateCheck", [&] {
    if (Preferences::AutoCheckSoftwareUpdate) s.update->DoCheckDelayed();
  });
  OpenStep("LaunchCount", [&] { Preferences::LaunchCount += 1; });
  OpenStep("ReviewTimer", [&] {
    tmrReviewDelay = s.tunemarks->MakeReviewDialogTimer(this);
    tmrReviewDelay->SetPeriod(kReviewDelayMs);
    tmrReviewDelay->SetMode(Timer::ModeSingle);
  });
  OpenStep("CleanTimer", [&] {
    // 30 s after start, then every two hours: the timer sets its later period itself.
    tmrClean = new CleanTimer(this);
    // The browser's icons and genre pictures are trimmed with the caches; the artwork, below the
    // browser, does not reach them itself.
    tmrClean->services.TrimCache = [browser = s.browser] { browser->TrimIconCache(); };
    tmrClean->SetPeriod(CleanTimer::kFirstPeriodMs);
    tmrClean->SetMode(Timer::ModeMultiple);
  });
  OpenStep("WebRemote", [&] { s.webRemote->CheckRunState(); });
}

// A launcher outside the program (a script from a script menu) leaves a marker file before it
// starts the application; finding it means the player is to be hidden again on each activation.
void App::CheckLaunchFromScript() {
  const QString marker =
      QDir(QDir::homePath()).filePath(QStringLiteral("Library/Preferences/com.zavri.varnolite.script_menu"));
  const QFileInfo info(marker);
  if (info.exists() || info.isSymLink()) {
    WasLaunchedFromScript = true;
    QFile::remove(marker);
  }
  if (WasLaunchedFromScript && Preferences::HideiTunes) seams_.player->HideiTunes();
}

bool App::Event_CancelClose() {
  isQuiting = true;
  return false;
}

void App::Event_Close() {
  const AppSeams& s = seams_;
  // Every step is attempted whatever happened before it. The settings are saved as soon as nothing
  // can change them any more (the remote has stopped taking requests), before the steps that wait on
  // the player or write the caches: a cache that fails to save, or a desktop that ends the program
  // while a step still runs, never costs the user the settings. None of the later steps touches them.
  RunStep("StopWebRemote", [&] { s.webRemote->StopListener(); });
  // A list still being built (converted on a worker, which the end of the program would wait for)
  // stops where it is: the quit does not wait for rows no one will see.
  RunStep("StopListFill", [&] { s.browser->StopFilling(); });
  RunStep("SaveSettings", [&] { s.settings->Save(); });
  RunStep("RestoreVolume", [&] { s.nowPlaying->RestoreVolumeAtQuit(); });
  if (!quickClose) {
    RunStep("RadioCache", [&] { s.radio->SaveCache(); });
    RunStep("BrowserCache", [&] { s.browser->SaveCache(); });
    RunStep("AmazonList", [&] { s.artwork->StoreAmazonList(); });
  }
  RunStep("ResetDockIcon", [&] {
    DockDidClear = false;
    DockItem().ResetIcon();
  });
}

void App::LaunchProductPage() { OpenWebPage(AppLinks::ProductPageUrl()); }

void App::LaunchProvideFeedback() { OpenWebPage(AppLinks::FeedbackUrl()); }

void App::OpenWebPage(const QUrl& url) {
  // Without a browser the menu item would otherwise do nothing at all, and the user would not know why.
  if (!seams_.desktop->OpenUrl(url)) {
    Dialogs::MsgBox(UrlOpener::NoBrowserMessage(url));
  }
}
