#pragma once
// Fakes for the application object's seams: every call that does something is written to one
// shared log, so tests can check the order of the start-up and quit steps and which subsystem a
// menu command reached; the queries answer from plain fields a test sets.
#include <QMenu>
#include <QStringList>
#include <stdexcept>

#include "app/App.h"
#include "app/AppSeams.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "platform/Timer.h"
#include "support/TestEnvironment.h"

namespace AppFakes {

// The settings back at their defaults, except the few that would make the application object
// do more than a test asks of it (the first-run and update steps).
inline void ResetPreferences() {
  // Must come first: it puts the settings back to their defaults and would overwrite the
  // assignments below if it ran after them.
  TestEnvironment::ResetSettingsToDefaults();
  Preferences::FirstRun = false;
  Preferences::AutoCheckSoftwareUpdate = false;
  BrowserPreferences::HasBackNextButton = true;
  BrowserPreferences::HasCloseButton = true;
}

struct Log {
  QStringList entries;
  void Add(const QString& s) { entries << s; }
  // Steps whose name is listed here throw instead of working.
  QStringList failing;
  // The entry is written before the failure check, so a step that throws still shows in the log at
  // the place where it was tried. The match is on the whole text, arguments included: to make a
  // scale change fail, list "Main.SetUIScale(75)", not "Main.SetUIScale".
  void Call(const QString& s) {
    entries << s;
    if (failing.contains(s)) throw std::runtime_error(s.toStdString());
  }
};

// Expands to a use of the name log, so it works only inside a struct that has such a member. It
// takes a string literal; calls that record arguments build their text with arg() and use
// log->Call directly. It is undefined again after the last fake, to keep it out of the tests.
#define FAKE_CALL(text) log->Call(QStringLiteral(text))

// Both hooks are optional and run after the call is logged. If "Settings.Load" or "Settings.Save"
// is listed as failing, Call throws first and the hook does not run, which is how a test gets a
// load that changes nothing.
struct Settings : Seams::Settings {
  Log* log;
  std::function<void()> onLoad;  // what "loading" puts into the settings
  std::function<void()> onSave;  // what else happens while they are saved
  void Load() override {
    FAKE_CALL("Settings.Load");
    if (onLoad) onLoad();
  }
  void Save() override {
    FAKE_CALL("Settings.Save");
    if (onSave) onSave();
  }
};

struct Look : Seams::Look {
  Log* log;
  PicturePtr logo;
  // Requests for the logo are counted here instead of logged, so they never disturb a comparison
  // of the log's entries.
  int logoRequests = 0;
  void SetTextCompression(int level) override { log->Call(QStringLiteral("Look.SetTextCompression(%1)").arg(level)); }
  void LoadCurrentScheme() override { FAKE_CALL("Look.LoadCurrentScheme"); }
  PicturePtr DockLogo() override {
    ++logoRequests;
    return logo;
  }
};

// Responsive and IsOpen log their question with a trailing "?", so a test can check that the
// player was asked before it was used. ProcessVisible answers without an entry. Booleans given to
// arg() print as 1 or 0.
struct Player : Seams::Player {
  Log* log;
  bool responsive = true, open = true, visible = true;
  void SetResponsive(bool r) override { log->Call(QStringLiteral("Player.SetResponsive(%1)").arg(r)); }
  bool Responsive() override {
    FAKE_CALL("Player.Responsive?");
    return responsive;
  }
  bool IsOpen() override {
    FAKE_CALL("Player.IsOpen?");
    return open;
  }
  void HideiTunes() override { FAKE_CALL("Player.HideiTunes"); }
  void ShowCurrentSong() override { FAKE_CALL("Player.ShowCurrentSong"); }
  void BringCurrentProcessForward() override { FAKE_CALL("Player.BringCurrentProcessForward"); }
  void BringAllWindowsToFront() override { FAKE_CALL("Player.BringAllWindowsToFront"); }
  bool ProcessVisible() override { return visible; }
};

struct MainWindow : Seams::MainWindow {
  Log* log;
  bool open = true, browserOpen = false, noTrack = false, canRate = true;
  PicturePtr image;
  QWidget* window = nullptr;  // the window a test stands for the main one
  QWidget* Window() override { return window; }
  bool IsOpen() override { return open; }
  bool BrowserOpen() override { return browserOpen; }
  bool DisplayingNoTrack() override { return noTrack; }
  // Runs after "Main.Show" is logged, for a test that needs something to happen while the window
  // is being shown.
  std::function<void()> onShow;
  void Show() override {
    FAKE_CALL("Main.Show");
    if (onShow) onShow();
  }
  std::function<void()> quit;
  bool quitting = false;
  // Keeps the application's quit callback so that a test can call it, as the real window would on
  // closing. It is empty until ConnectQuit has run.
  void ConnectQuit(std::function<void()> q) override { quit = std::move(q); }
  void NoteQuitting() override { quitting = true; }
  void UpdatePlaylistInfo() override { FAKE_CALL("Main.UpdatePlaylistInfo"); }
  void StopSleepTimer() override { FAKE_CALL("Main.StopSleepTimer"); }
  void DoMouseMoveUpdate() override { FAKE_CALL("Main.DoMouseMoveUpdate"); }
  void UpdatePlayer(bool a) override { log->Call(QStringLiteral("Main.UpdatePlayer(%1)").arg(a)); }
  // Stores the scale as well as logging it, so that later steps and check marks work from the new
  // value. A scale of 75.0 is logged as "75", because arg() drops trailing zeros. When the call is
  // made to fail, the preference keeps its old value.
  void SetUIScale(double p) override {
    log->Call(QStringLiteral("Main.SetUIScale(%1)").arg(p));
    Preferences::UIScale = p;
  }
  // Four fixed decimals keep fractions comparable as text: one third is logged as 0.3333 and one
  // half as 0.5000.
  void SetSidebarSize(double f) override { log->Call(QStringLiteral("Main.SetSidebarSize(%1)").arg(f, 0, 'f', 4)); }
  // The open flag flips whatever the argument says, so a second call closes the browser again.
  // Tests that run several commands in a row have to set browserOpen back themselves.
  void ToggleBrowser(bool a) override {
    log->Call(QStringLiteral("Main.ToggleBrowser(%1)").arg(a));
    browserOpen = !browserOpen;
  }
  void AlignControls() override { FAKE_CALL("Main.AlignControls"); }
  // An empty key leaves its place blank, so a call with no key, false and true reads
  // "Main.ToggleInfo(,0,1)".
  void ToggleInfo(const QString& k, bool f, bool a) override {
    log->Call(QStringLiteral("Main.ToggleInfo(%1,%2,%3)").arg(k).arg(f).arg(a));
  }
  void ShowLyrics() override { FAKE_CALL("Main.ShowLyrics"); }
  void ShowDescription() override { FAKE_CALL("Main.ShowDescription"); }
  void ToggleKaraokeMode() override { FAKE_CALL("Main.ToggleKaraokeMode"); }
  void ToggleMenu() override { FAKE_CALL("Main.ToggleMenu"); }
  void SetRating(int r) override { log->Call(QStringLiteral("Main.SetRating(%1)").arg(r)); }
  bool CanRate() override { return canRate; }
  void LocateCurrentSong(bool b) override { log->Call(QStringLiteral("Main.LocateCurrentSong(%1)").arg(b)); }
  void ShowSearchField() override { FAKE_CALL("Main.ShowSearchField"); }
  void Redraw() override { FAKE_CALL("Main.Redraw"); }
  void ToggleFullScreen() override { FAKE_CALL("Main.ToggleFullScreen"); }
  PicturePtr TrackViewImage() override { return image; }
  bool HandleKeyDown(const QString& key) override {
    log->Call(QStringLiteral("Main.HandleKeyDown(%1)").arg(key));
    return true;
  }
  void OpenCMM(int x, int y) override { log->Call(QStringLiteral("Main.OpenCMM(%1,%2)").arg(x).arg(y)); }
};

struct NowPlaying : Seams::NowPlaying {
  Log* log;
  void SetFirstAnnounce() override { FAKE_CALL("NowPlaying.SetFirstAnnounce"); }
};

struct Browser : Seams::Browser {
  Log* log;
  bool didOpen = false;
  int position = 0, lastIndex = 0;
  QString view = QStringLiteral("hybrid");
  bool DidOpen() override { return didOpen; }
  void Open() override { FAKE_CALL("Browser.Open"); }
  void HistoryBack() override { FAKE_CALL("Browser.HistoryBack"); }
  bool HistoryNext() override {
    FAKE_CALL("Browser.HistoryNext");
    return true;
  }
  void HistoryJumpTo(int level) override { log->Call(QStringLiteral("Browser.HistoryJumpTo(%1)").arg(level)); }
  void SetGridView(bool g) override { log->Call(QStringLiteral("Browser.SetGridView(%1)").arg(g)); }
  void ReloadList() override { FAKE_CALL("Browser.ReloadList"); }
  void ClearBrowserGridView() override { FAKE_CALL("Browser.ClearBrowserGridView"); }
  // The key is the same for each history position and GetView ignores the key it is given, so the
  // view field alone decides which view the current path reports.
  QByteArray HistoryGetKey(int) override { return QByteArrayLiteral("key"); }
  int HistoryPosition() override { return position; }
  int HistoryLastIndex() override { return lastIndex; }
  QString GetView(const QByteArray&) override { return view; }
  // From here on the entries carry names such as BrowserCache or PlaylistManager instead of
  // Browser. Tests compare these texts exactly, so renaming one means changing the expectations
  // too.
  void StartLoadingCache() override { FAKE_CALL("BrowserCache.StartLoading"); }
  void StopFilling() override { FAKE_CALL("BrowserListFill.Cancel"); }
  void SaveCache() override { FAKE_CALL("BrowserCache.SaveCache"); }
  void RemoveUnfinishedSaves() override { FAKE_CALL("BrowserCache.RemoveUnfinishedSaves"); }
  void LoadPlaylists() override { FAKE_CALL("PlaylistManager.LoadList"); }
  void TrimIconCache() override { FAKE_CALL("SourceManager.TrimCache"); }
};

struct Radio : Seams::Radio {
  Log* log;
  void SaveCache() override { FAKE_CALL("RadioManager.SaveCache"); }
  void RemoveUnfinishedSaves() override { FAKE_CALL("RadioManager.RemoveUnfinishedSaves"); }
};

struct Artwork : Seams::Artwork {
  Log* log;
  void StoreAmazonList() override { FAKE_CALL("AlbumArt.StoreAmazonList"); }
  void RemoveUnfinishedSaves() override { FAKE_CALL("Artwork.RemoveUnfinishedSaves"); }
};

struct Kiosk : Seams::Kiosk {
  Log* log;
  bool authorize = true;
  bool passwordGiven = true;  // leaving kiosk mode asks for it
  // Turning the mode on always takes effect; turning it off does so only when passwordGiven is
  // true. With passwordGiven false, SetKioskMode(app, false, false) is logged as
  // "Kiosk.SetKioskMode(0,0)" but app.KioskMode stays true, like a refused password.
  void SetKioskMode(App& app, bool on, bool quiet) override {
    log->Call(QStringLiteral("Kiosk.SetKioskMode(%1,%2)").arg(on).arg(quiet));
    if (on || passwordGiven) app.KioskMode = on;
  }
  void ToggleKiosk(App&) override { FAKE_CALL("Kiosk.ToggleKiosk"); }
  // Unlike SetKioskMode, this leaves the mode without looking at passwordGiven.
  void LeaveForStop(App& app) override {
    FAKE_CALL("Kiosk.LeaveForStop");
    app.KioskMode = false;
  }
  // Outside kiosk mode the answer is always yes; inside it, authorize decides. The question is
  // logged in both cases.
  bool ActionAuthorized(App& app) override {
    FAKE_CALL("Kiosk.ActionAuthorized?");
    return !app.KioskMode || authorize;
  }
};

struct WebRemote : Seams::WebRemote {
  Log* log;
  void InitDebugLog() override { FAKE_CALL("WebRemote.InitDebugLog"); }
  void CheckRunState() override { FAKE_CALL("WebRemote.CheckRunState"); }
  void StopListener() override { FAKE_CALL("WebRemote.StopListener"); }
  void CheckListenState() override { FAKE_CALL("WebRemote.CheckListenState"); }
};

struct Update : Seams::Update {
  Log* log;
  void DoCheckDelayed() override { FAKE_CALL("Update.DoCheckDelayed"); }
  void DoCheck(bool manual) override { log->Call(QStringLiteral("Update.DoCheck(%1)").arg(manual)); }
};

struct Tunemarks : Seams::Tunemarks {
  Log* log;
  Timer* MakeReviewDialogTimer(QObject* owner) override {
    FAKE_CALL("Tunemarks.MakeReviewDialogTimer");
    return new Timer(owner);
  }
  // Menus are logged by object name, which lets a test see which menu was filled. A null menu is
  // logged as "-" instead of being dereferenced.
  void AddLinkMenus(QMenu* m, bool a, bool b, bool c) override {
    log->Call(
        QStringLiteral("LinkManager.AddLinkMenus(%1,%2,%3,%4)").arg(m ? m->objectName() : "-").arg(a).arg(b).arg(c));
  }
  void RenderTunemarksMenu(QMenu* m, bool a, bool b) override {
    log->Call(
        QStringLiteral("TunemarkManager.RenderTunemarksMenu(%1,%2,%3)").arg(m ? m->objectName() : "-").arg(a).arg(b));
  }
  void RenderRecentMenu(QMenu* m, bool a) override {
    log->Call(QStringLiteral("TunemarkManager.RenderRecentMenu(%1,%2)").arg(m ? m->objectName() : "-").arg(a));
  }
};

struct PlayerBar : Seams::PlayerBar {
  Log* log;
  void BuildEQMenu(QMenu* m) override {
    log->Call(QStringLiteral("EQmanager.BuildMenu(%1)").arg(m ? m->objectName() : "-"));
  }
};

struct Windows : Seams::Windows {
  Log* log;
  bool prefsOpen = false;
  bool PreferencesOpen() override { return prefsOpen; }
  void ShowPreferences() override { FAKE_CALL("winPreferences.Show"); }
  void ShowAbout() override { FAKE_CALL("winAbout.Show"); }
  void ShowImportExport(bool e) override { log->Call(QStringLiteral("winImportExport.Show(export=%1)").arg(e)); }
  void ShowBuildPlaylist() override { FAKE_CALL("winBuildPlaylist.Show"); }
  void ShowClearCaches() override { FAKE_CALL("winClearCaches.Show"); }
  void ShowAboutPanel() override { FAKE_CALL("AboutPanel.Show"); }
};

struct Desktop : Seams::Desktop {
  Log* log;
  bool opens = true;  // false: no web browser can be started
  // The address is logged in its percent-encoded form, so expectations must be written encoded
  // too, with %3A and %2F inside a query value.
  bool OpenUrl(const QUrl& url) override {
    log->Call(QStringLiteral("Desktop.OpenUrl(%1)").arg(QString::fromUtf8(url.toEncoded())));
    return opens;
  }
};

#undef FAKE_CALL

// All fakes together, wired to one log.
struct All {
  // The fakes below hold pointers to this member, so an All must not be copied: the copy's fakes
  // would go on writing to the original's log.
  Log log;
  Settings settings;
  Look look;
  Player player;
  MainWindow main;
  NowPlaying nowPlaying;
  Browser browser;
  Radio radio;
  Artwork artwork;
  Kiosk kiosk;
  WebRemote webRemote;
  Update update;
  Tunemarks tunemarks;
  PlayerBar playerBar;
  Windows windows;
  Desktop desktop;

  All() {
    // Walks over the addresses of the fakes' log pointers and aims each at the shared log. A new
    // fake has to be added to this list, or its pointer stays uninitialised and its first logged
    // call is undefined behaviour.
    for (auto* l :
         {&settings.log, &look.log, &player.log, &main.log, &nowPlaying.log, &browser.log, &radio.log, &artwork.log,
          &kiosk.log, &webRemote.log, &update.log, &tunemarks.log, &playerBar.log, &windows.log, &desktop.log})
      *l = &log;
  }
  AppSeams Seams() {
    // The pointers are matched by position, so their order must follow that of AppSeams. They
    // point into this object, which therefore has to outlive the application object that receives
    // them.
    return {&settings, &look,      &player, &main,      &nowPlaying, &browser, &radio,  &artwork,
            &kiosk,    &webRemote, &update, &tunemarks, &playerBar,  &windows, &desktop};
  }
  // The log without the queries (entries ending in "?").
  QStringList Actions() const {
    // Order and duplicates are kept; only entries that end in "?" are left out. Use log.entries
    // instead when the questions themselves matter.
    QStringList out;
    for (const QString& e : log.entries)
      if (!e.endsWith(QLatin1Char('?'))) out << e;
    return out;
  }
};

}  // namespace AppFakes
