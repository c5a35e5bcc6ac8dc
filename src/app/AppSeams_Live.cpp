// The live side of the application object's seams: each reaches its subsystem.
#include <QApplication>
#include <QPointer>

#include "app/App.h"
#include "app/AppSeams.h"
#include "app/KioskHostLive.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "app/winBack.h"
#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserPathSetting.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "core/BrowserPreferences.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/DrawStringTruncated.h"
#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "kiosk/PasswordDialog.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/winBuildPlaylist.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/VirtualDJ.h"
#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"
#include "mainwindow/playerbar/EQmanager.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/winMain.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"
#include "platform/UrlOpener.h"
#include "prefs/winPreferences.h"
#include "radio/RadioManager.h"
#include "remote/RemoteSupport.h"
#include "remote/WebRemoteManager.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/ReviewDialogTimer.h"
#include "tunemarks/TunemarkManager_Menus.h"
#include "tunemarks/TunemarkMenuItem.h"
#include "update/SoftwareUpdateManager.h"
#include "windows/winAbout.h"
#include "windows/winClearCaches.h"
#include "windows/winImportExport.h"

namespace {

// Our visible top-level windows, bottom first as they are to be stacked: the black backdrops
// behind everything (raised after the main window, one would blank the kiosk display), the active
// window last.
QList<QWidget*> VisibleWindows() {
  // Two lists are kept so that the backdrops can go in front of the result whatever order Qt
  // reports the windows in.
  QList<QWidget*> backdrops, out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Popups and tool tips are top-level widgets to Qt as well; they are left out so that neither
    // the raising nor the visibility test below takes an open menu for a window.
    if (!w->isVisible() || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    (qobject_cast<winBack*>(w) ? backdrops : out) << w;
  }
  // Moves the active window to the end: {main, preferences, about} with main active becomes
  // {preferences, about, main}. The removal is tried on the ordinary windows only, so an active
  // backdrop is not found there and keeps its place at the bottom.
  if (QWidget* active = QApplication::activeWindow(); active && out.removeOne(active)) out << active;
  return backdrops + out;
}

}  // namespace

namespace Seams {

void Settings::Load() { Preferences::Load(); }
void Settings::Save() { Preferences::Save(); }

void Look::SetTextCompression(int level) { DrawStringTruncated::DrawStringTruncCompression(level); }
void Look::LoadCurrentScheme() { ColorScheme::LoadCurrentScheme(); }
PicturePtr Look::DockLogo() { return _x_Logo_VarnoliteLarge_Dock::Logo_VarnoliteLarge_Dock(); }

void Player::SetResponsive(bool responsive) { GlobalModule::iTunesResponsive = responsive; }
bool Player::Responsive() { return GlobalModule::iTunesResponsive; }
bool Player::IsOpen() { return GlobalModule::iTunesIsOpen(); }
// In turn with the other actions, without holding the window: nothing waits for the answer.
void Player::HideiTunes() {
  PlayerActionQueue::Call(_x_DoHideAppByBundleID, QVariantList{QStringLiteral("com.apple.iTunes")});
}
// Takes the same queue as the hide request above, so it too runs in turn with the other actions,
// and its answer is dropped.
void Player::ShowCurrentSong() { PlayerActionQueue::Call(_x_ShowCurrentSong); }
void Player::BringCurrentProcessForward() { GlobalModule::BringCurrentProcessForward(); }
// Raises without activating: the window the user clicked keeps the focus.
void Player::BringAllWindowsToFront() {
  // Each raise puts its window above those raised before it, so the order of the list becomes the
  // stacking order and the last entry ends on top.
  for (QWidget* w : VisibleWindows()) w->raise();
}
bool Player::ProcessVisible() {
  // One window that is not minimised is enough, and a backdrop counts too. The separate test is
  // needed because Qt still reports a minimised window as visible. With no windows at all the
  // answer is false.
  for (QWidget* w : VisibleWindows()) {
    if (!w->isMinimized()) return true;
  }
  return false;
}

QWidget* MainWindow::Window() { return winMain::Instance(); }
bool MainWindow::IsOpen() { return GlobalModule::bWinMainOpen; }
bool MainWindow::BrowserOpen() { return GlobalModule::BrowserOpen; }
// The application makes the main window here, once; every other command acts on the window there
// is and does nothing without one (before the start shows it, once the quit has closed it).
bool MainWindow::DisplayingNoTrack() {
  const winMain* w = winMain::Instance();
  // Without a window the answer is true, as if no track were showing. CanRate and HandleKeyDown
  // answer false in the same case, so each gives the reply that leads to no action on a track.
  return !w || w->nowPlaying().DisplayingNoTrack();
}
void MainWindow::Show() {
  // The first track's no-artwork picture is made on a worker while the window is built.
  GenericArtAhead::Offer genericArt;
  // Started only when a window is about to be built, and before Make, so that the worker has the
  // time of the construction to draw in. Started after Make, it would gain nothing from running in
  // parallel.
  if (!winMain::Instance()) genericArt = GenericArtAhead::Start();
  // Runs on every Show; with a window already there the rest of the method just brings that one to
  // the front. UpdateKioskBacks relies on this to get the main window above the backdrops.
  winMain* w = winMain::Make();
  // If the window existed before, Start was not called and the offer is still the default one; the
  // valid() test keeps such an offer from the track view.
  if (genericArt.picture.valid()) w->trackView()->OfferGenericArt(genericArt.picture, genericArt.darkTheme);
  w->show();
  w->raise();
  w->activateWindow();
}
// The handler is set on the class and not on an instance, so it can be connected before Show has
// made a window. The same holds for the quitting flag below.
void MainWindow::ConnectQuit(std::function<void()> quit) { winMain::SetQuitHandler(std::move(quit)); }
void MainWindow::NoteQuitting() { winMain::SetApplicationQuitting(true); }
// From here on most methods share one pattern: fetch the window anew, act on it if it is there,
// else do nothing. The pointer is not kept between calls, because the window can be closed in
// between.
void MainWindow::UpdatePlaylistInfo() {
  if (winMain* w = winMain::Instance()) w->playerBar().UpdatePlaylistInfo();
}
void MainWindow::StopSleepTimer() {
  if (winMain* w = winMain::Instance()) w->tmrSleep()->SetMode(Timer::ModeOff);
}
void MainWindow::DoMouseMoveUpdate() {
  if (winMain* w = winMain::Instance()) w->frame().DoMouseMoveUpdate();
}
void MainWindow::UpdatePlayer(bool redraw) {
  if (winMain* w = winMain::Instance()) w->playerBar().UpdatePlayer(redraw);
}
void MainWindow::SetUIScale(double percent) {
  if (winMain* w = winMain::Instance()) w->frame().SetUIScale(percent);
}
void MainWindow::SetSidebarSize(double fraction) {
  if (winMain* w = winMain::Instance()) w->frame().SetSidebarSize(fraction);
}
void MainWindow::ToggleBrowser(bool animate) {
  if (winMain* w = winMain::Instance()) w->frame().ToggleBrowser(animate);
}
void MainWindow::AlignControls() {
  if (winMain* w = winMain::Instance()) w->frame().AlignControls();
}
void MainWindow::ToggleInfo(const QString& kind, bool force, bool animate) {
  if (winMain* w = winMain::Instance()) w->lyricsPane().ToggleInfo(kind, force, animate);
}
void MainWindow::ShowLyrics() {
  if (winMain* w = winMain::Instance()) w->lyricsPane().ShowLyrics();
}
void MainWindow::ShowDescription() {
  if (winMain* w = winMain::Instance()) w->lyricsPane().ShowDescription();
}
void MainWindow::ToggleKaraokeMode() {
  if (winMain* w = winMain::Instance()) w->lyricsPane().ToggleKaraokeMode();
}
void MainWindow::ToggleMenu() {
  if (winMain* w = winMain::Instance()) w->playerBar().ToggleMenu();
}
void MainWindow::SetRating(int rating) {
  if (winMain* w = winMain::Instance()) w->playerBar().SetRating(rating);
}
bool MainWindow::CanRate() {
  const winMain* w = winMain::Instance();
  return w && w->playerBar().CanRate();
}
void MainWindow::LocateCurrentSong(bool openBrowser) {
  if (winMain* w = winMain::Instance()) w->browserPane().LocateCurrentSong(openBrowser);
}
void MainWindow::ShowSearchField() {
  winMain* w = winMain::Instance();
  if (!w) return;
  TextField* field = w->editSearch();
  field->setVisible(true);
  field->setFocus();
}
void MainWindow::Redraw() {
  if (winMain* w = winMain::Instance()) w->update();
}
// The new setting is the opposite of what the window itself reports, not of the old setting, so
// the two agree again if they had drifted apart. Without a window the setting is left alone as
// well.
void MainWindow::ToggleFullScreen() {
  winMain* w = winMain::Instance();
  if (!w) return;
  // The setting follows the window into and out of full screen (the menu's check mark reads it, the
  // next start restores it); the full-screen update stores the frame to come back to and asks the
  // window manager for the change.
  Preferences::Fullscreen = !w->isFullScreen();
  w->frame().UpdateForFullscreen(false);
}
PicturePtr MainWindow::TrackViewImage() {
  const winMain* w = winMain::Instance();
  // The picture is an empty PicturePtr while there is no window, so callers must test it before
  // use.
  return w ? w->trackView()->Image() : PicturePtr();
}
bool MainWindow::HandleKeyDown(const QString& key) {
  winMain* w = winMain::Instance();
  return w && w->playerBar().HandleKeyDown(key);
}
void MainWindow::OpenCMM(int x, int y) {
  if (winMain* w = winMain::Instance()) w->playerBar().OpenCMM(x, y);
}

void NowPlaying::SetFirstAnnounce() { VirtualDJ::FirstAnnounce = true; }
void NowPlaying::RestoreVolumeAtQuit() { VirtualDJ::RestoreVolumeAtQuit(); }

// Inside these methods the plain name Browser means the seam struct, so the leading :: is what
// reaches the subsystem. Without it DidOpen would call itself without end. Keep the prefix when
// adding methods here.
bool Browser::DidOpen() { return ::Browser::DidOpen(); }
void Browser::Open() { ::Browser::Open(); }
void Browser::HistoryBack() { ::Browser::HistoryBack(); }
bool Browser::HistoryNext() { return ::Browser::HistoryNext(); }
void Browser::HistoryJumpTo(int level) { ::Browser::HistoryJumpTo(level); }
void Browser::SetGridView(bool grid) { ::Browser::SetGridView(grid); }
void Browser::ReloadList() { ::Browser::ReloadList(); }
void Browser::ClearBrowserGridView() { ::Browser::ClearBrowserGridView(); }
QByteArray Browser::HistoryGetKey(int level) { return ::Browser::HistoryGetKey(level); }
int Browser::HistoryPosition() { return ::Browser::iHistoryPosition; }
int Browser::HistoryLastIndex() { return ::Browser::HistoryLastIndex(); }
QString Browser::GetView(const QByteArray& pathKey) { return ::BrowserPathSetting::GetView(pathKey); }
void Browser::StartLoadingCache() { ::BrowserCache::StartLoading(); }
void Browser::StopFilling() { ::BrowserListFill::Cancel(); }
void Browser::SaveCache() { ::BrowserCache::SaveCache(); }
void Browser::RemoveUnfinishedSaves() { ::BrowserCache::RemoveUnfinishedSaves(); }
void Browser::LoadPlaylists() { ::PlaylistManager::LoadList(); }
void Browser::TrimIconCache() { ::SourceManager::TrimCache(); }

void Radio::SaveCache() { RadioManager::SaveCache(); }
void Radio::RemoveUnfinishedSaves() { RadioManager::RemoveUnfinishedSaves(); }
void Artwork::StoreAmazonList() { AlbumArt::StoreAmazonList(); }
// One call covers two modules, as both keep artwork files of their own. A further artwork store
// that writes files would have to be added here to have its leftovers removed too.
void Artwork::RemoveUnfinishedSaves() {
  AlbumArt::RemoveUnfinishedSaves();
  ITunesArtModule::RemoveUnfinishedSaves();
}

// The last argument arrives from App::SetKioskMode under the name withoutPassword: one value, two
// names. Passing true together with on therefore also makes the main window, which an ordinary
// switch leaves as it is.
void Kiosk::SetKioskMode(App& app, bool on, bool atStart) {
  // Kiosk mode at start is what brings the main window up: it is made here, then shown full screen.
  if (on && atStart) winMain::Make();
  // The host wraps the application for this one call and is gone on return, so KioskSwitch must
  // not keep a reference to it. The two methods below follow the same rule.
  KioskHostLive host(app);
  KioskSwitch::SetKioskMode(host, on, atStart);
}
void Kiosk::ToggleKiosk(App& app) {
  KioskHostLive host(app);
  KioskSwitch::ToggleKiosk(host);
}
void Kiosk::LeaveForStop(App& app) {
  KioskHostLive host(app);
  KioskSwitch::LeaveForStop(host);
}
// Outside kiosk mode everything passes unasked; in it, the kiosk password is asked every time.
bool Kiosk::ActionAuthorized(App& app) {
  if (!app.KioskMode) return true;
  PasswordDialog request;
  // The dialog's answer is the result. OpenPreferences and FileShowCurrentSong_Action do nothing
  // on false, so a refused password ends the command quietly.
  return request.Show();
}

void WebRemote::InitDebugLog() { MyHTTPServerLogModule::InitDebugLog(); }
void WebRemote::CheckRunState() { WebRemoteManager::CheckRunState(); }
// Quitting stops the web remote's server before the settings are saved: no key request is taken
// while the program goes (a key then could act on a window that is closing).
void WebRemote::StopListener() { WebRemoteManager::Stop(); }
void WebRemote::CheckListenState() { RemoteSupport::CheckListenState(); }

void Update::DoCheckDelayed() { SoftwareUpdateManager::DoCheckDelayed(); }
void Update::DoCheck(bool manual) { SoftwareUpdateManager::DoCheck(manual); }

Timer* Tunemarks::MakeReviewDialogTimer(QObject* owner) {
  auto* timer = new ReviewDialogTimer(owner);
  // The callback captures nothing and looks the application up when it runs. A timer that fires
  // when there is no application object thus does nothing, where a captured pointer could be
  // dangling.
  timer->ShareOnFacebook = [] {
    if (App::Exists()) App::Instance().ShareOnFacebook();
  };
  return timer;
}
void Tunemarks::AddLinkMenus(QMenu* menu, bool a, bool b, bool clear) { LinkManager::AddLinkMenus(menu, a, b, clear); }
void Tunemarks::RenderTunemarksMenu(QMenu* menu, bool addLast, bool withRemove) {
  TunemarkManager::RenderTunemarksMenu(menu, addLast, withRemove);
}
void Tunemarks::KeepTunemarksMenuReady(QMenu* menu, bool addLast, bool withRemove) {
  TunemarkManager::KeepTunemarksMenuReady(menu, addLast, withRemove);
}
void Tunemarks::RenderRecentMenu(QMenu* menu, bool withRemove) { TunemarkManager::RenderRecentMenu(menu, withRemove); }
// Builds a menu item only to run its action, without putting it in a menu, so the command and the
// menu entry share one path. The item is a temporary, destroyed at the end of this statement: its
// action must not leave anything behind that still refers to it.
void Tunemarks::AddCurrentTunemark() { TunemarkMenuItem(QString(), QStringLiteral("add_current")).Event_Action(); }

void PlayerBar::BuildEQMenu(QMenu* menu) { EQmanager::BuildMenu(menu); }

bool Windows::PreferencesOpen() { return GlobalModule::bWinPrefsOpen; }
void Windows::ShowPreferences() { winPreferences::Show(); }
// The main window goes along as the second argument, and is null while there is none.
void Windows::ShowAbout() { winAbout::Show(App::ShortVersion(), winMain::Instance()); }
void Windows::ShowImportExport(bool forExport) { winImportExport::Show(forExport); }
void Windows::ShowBuildPlaylist() { winBuildPlaylist::Show(); }
void Windows::ShowClearCaches() { winClearCaches::Instance(); }
// A message box with name and version serves as the panel: version 2.1 gives "Varnolite 2.1".
void Windows::ShowAboutPanel() { Dialogs::MsgBox(QStringLiteral("Varnolite %1").arg(App::ShortVersion())); }

bool Desktop::OpenUrl(const QUrl& url) { return UrlOpener::Open(url); }

}  // namespace Seams

// The seams are function statics, made on the first call and kept until the program ends. Each
// call returns a fresh struct holding the same fifteen pointers, so copies of AppSeams can be
// passed about freely and none of them may delete what it points to.
AppSeams AppSeams::Live() {
  static Seams::Settings settings;
  static Seams::Look look;
  static Seams::Player player;
  static Seams::MainWindow mainWindow;
  static Seams::NowPlaying nowPlaying;
  static Seams::Browser browser;
  static Seams::Radio radio;
  static Seams::Artwork artwork;
  static Seams::Kiosk kiosk;
  static Seams::WebRemote webRemote;
  static Seams::Update update;
  static Seams::Tunemarks tunemarks;
  static Seams::PlayerBar playerBar;
  static Seams::Windows windows;
  static Seams::Desktop desktop;
  // Filled by position, so the order must follow the members of AppSeams. The seam types all
  // differ, so swapping two entries does not compile; an entry left off the end does, and leaves a
  // null pointer.
  return {&settings, &look,      &player, &mainWindow, &nowPlaying, &browser, &radio,  &artwork,
          &kiosk,    &webRemote, &update, &tunemarks,  &playerBar,  &windows, &desktop};
}
