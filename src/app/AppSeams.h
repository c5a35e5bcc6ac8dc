#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/Picture.h"

class App;
class QMenu;
class QObject;
class QWidget;
class Timer;

// The application object reaches every other subsystem through one seam each. A seam's default
// (its "live" side, in AppSeams_Live.cpp) calls the subsystem itself. Tests put fakes in their
// place to watch the start-up and quit sequences and the menu commands.
namespace Seams {

// Settings (Preferences).
struct Settings {
  virtual ~Settings() = default;
  virtual void Load();
  virtual void Save();
};

// Drawing helpers, colours and bundle pictures.
struct Look {
  virtual ~Look() = default;
  virtual void SetTextCompression(int level);  // DrawStringTruncated.DrawStringTruncCompression
  virtual void LoadCurrentScheme();            // ColorScheme.LoadCurrentScheme
  virtual PicturePtr DockLogo();               // the bundle picture Logo_VarnoliteLarge_Dock
};

// The player and its process, through the bridge.
struct Player {
  virtual ~Player() = default;
  virtual void SetResponsive(bool responsive);  // GlobalModule.iTunesResponsive
  virtual bool Responsive();
  virtual bool IsOpen();                      // GlobalModule.iTunesIsOpen
  virtual void HideiTunes();                  // DoHideAppByBundleID with the player's identifier
  virtual void ShowCurrentSong();             // ShowCurrentSong
  virtual void BringCurrentProcessForward();  // GlobalModule.BringCurrentProcessForward
  virtual void BringAllWindowsToFront();      // CarbonDeclares.BringAllWindowsToFront
  virtual bool ProcessVisible();              // whether our process shows (not hidden)
};

// The main window winMain.
struct MainWindow {
  virtual ~MainWindow() = default;
  virtual QWidget* Window();   // the window, null while there is none
  virtual bool IsOpen();       // GlobalModule.bWinMainOpen
  virtual bool BrowserOpen();  // GlobalModule.BrowserOpen
  virtual bool DisplayingNoTrack();
  virtual void Show();  // makes the window when there is none
  // Closing the main window quits the application through `quit`.
  virtual void ConnectQuit(std::function<void()> quit);
  // The application is quitting: the window's close asks for no further quit.
  virtual void NoteQuitting();
  virtual void UpdatePlaylistInfo();
  virtual void StopSleepTimer();  // tmrSleep off
  virtual void DoMouseMoveUpdate();
  virtual void UpdatePlayer(bool animate);
  virtual void SetUIScale(double percent);
  virtual void SetSidebarSize(double fraction);
  virtual void ToggleBrowser(bool animate);
  virtual void AlignControls();
  virtual void ToggleInfo(const QString& kind, bool force, bool animate);
  virtual void ShowLyrics();
  virtual void ShowDescription();
  virtual void ToggleKaraokeMode();
  virtual void ToggleMenu();
  virtual void SetRating(int rating);
  virtual bool CanRate();
  virtual void LocateCurrentSong(bool openBrowser);
  virtual void ShowSearchField();  // editSearch visible, with the focus
  virtual void Redraw();           // the whole window
  virtual void ToggleFullScreen();
  virtual PicturePtr TrackViewImage();  // trackView.Image
  virtual bool HandleKeyDown(const QString& key);
  virtual void OpenCMM(int x, int y);
};

// The spoken announcements.
struct NowPlaying {
  virtual ~NowPlaying() = default;
  virtual void SetFirstAnnounce();     // VirtualDJ.FirstAnnounce = true
  virtual void RestoreVolumeAtQuit();  // a fade back still pending after an announcement
};

// The library browser, its result cache, its playlists and its per-path settings.
struct Browser {
  virtual ~Browser() = default;
  virtual bool DidOpen();
  virtual void Open();
  virtual void HistoryBack();
  virtual bool HistoryNext();
  virtual void HistoryJumpTo(int level);
  virtual void SetGridView(bool grid);
  virtual void ReloadList();
  virtual void ClearBrowserGridView();
  virtual QByteArray HistoryGetKey(int level);         // path keys are bytes
  virtual int HistoryPosition();                       // Browser.iHistoryPosition
  virtual int HistoryLastIndex();                      // last index of Browser.sHistory
  virtual QString GetView(const QByteArray& pathKey);  // BrowserPathSetting.GetView
  virtual void StartLoadingCache();                    // BrowserCache.StartLoading
  virtual void StopFilling();                          // BrowserListFill.Cancel: a list being built stops
  virtual void SaveCache();                            // BrowserCache.SaveCache
  virtual void RemoveUnfinishedSaves();                // of the cache file
  virtual void LoadPlaylists();                        // PlaylistManager.LoadList
  virtual void TrimIconCache();                        // SourceManager.TrimCache
};

struct Radio {
  virtual ~Radio() = default;
  virtual void SaveCache();              // RadioManager.SaveCache
  virtual void RemoveUnfinishedSaves();  // of the cache file
};

struct Artwork {
  virtual ~Artwork() = default;
  virtual void StoreAmazonList();        // AlbumArt.StoreAmazonList
  virtual void RemoveUnfinishedSaves();  // of the web-shop list, the store's table, the pictures
};

// Kiosk mode: the bodies of App.SetKioskMode and App.ToggleKiosk, and the password gate.
struct Kiosk {
  virtual ~Kiosk() = default;
  virtual void SetKioskMode(App& app, bool on, bool withoutPassword);
  virtual void ToggleKiosk(App& app);
  // Ends kiosk mode without the password, for a stop the system or the owner asked for.
  virtual void LeaveForStop(App& app);
  virtual bool ActionAuthorized(App& app);  // GlobalModule.ActionAuthorized
};

struct WebRemote {
  virtual ~WebRemote() = default;
  virtual void InitDebugLog();      // MyHTTPServerLogModule.InitDebugLog
  virtual void CheckRunState();     // WebRemoteManager.CheckRunState
  virtual void StopListener();      // at quit: the server stops taking requests
  virtual void CheckListenState();  // RemoteSupport.CheckListenState
};

struct Update {
  virtual ~Update() = default;
  virtual void DoCheckDelayed();
  virtual void DoCheck(bool manual);
};

// Tunemarks, links and sharing.
struct Tunemarks {
  virtual ~Tunemarks() = default;
  virtual Timer* MakeReviewDialogTimer(QObject* owner);  // a ReviewDialogTimer
  virtual void AddLinkMenus(QMenu* menu, bool a, bool b, bool clear);
  virtual void RenderTunemarksMenu(QMenu* menu, bool addLast, bool withRemove);
  virtual void KeepTunemarksMenuReady(QMenu* menu, bool addLast, bool withRemove);
  virtual void RenderRecentMenu(QMenu* menu, bool withRemove);
  virtual void AddCurrentTunemark();  // the "add_current" tunemark command, as its menu item runs it
};

// The player bar's equaliser menu.
struct PlayerBar {
  virtual ~PlayerBar() = default;
  virtual void BuildEQMenu(QMenu* menu);  // EQmanager.BuildMenu
};

// Windows other than the main window.
struct Windows {
  virtual ~Windows() = default;
  virtual bool PreferencesOpen();  // GlobalModule.bWinPrefsOpen
  virtual void ShowPreferences();  // winPreferences.Show
  virtual void ShowAbout();        // winAbout.Show
  virtual void ShowImportExport(bool forExport);
  virtual void ShowBuildPlaylist();  // winBuildPlaylist.Show
  virtual void ShowClearCaches();    // winClearCaches.Show
  virtual void ShowAboutPanel();     // the standard About panel
};

// The desktop: web and mail addresses.
struct Desktop {
  virtual ~Desktop() = default;
  // Whether a program to open it could be started.
  virtual bool OpenUrl(const QUrl& url);
};

}  // namespace Seams

// The set of seams the application object uses; not owned.
struct AppSeams {
  Seams::Settings* settings;
  Seams::Look* look;
  Seams::Player* player;
  Seams::MainWindow* mainWindow;
  Seams::NowPlaying* nowPlaying;
  Seams::Browser* browser;
  Seams::Radio* radio;
  Seams::Artwork* artwork;
  Seams::Kiosk* kiosk;
  Seams::WebRemote* webRemote;
  Seams::Update* update;
  Seams::Tunemarks* tunemarks;
  Seams::PlayerBar* playerBar;
  Seams::Windows* windows;
  Seams::Desktop* desktop;

  // The live seams, which reach the real subsystems.
  static AppSeams Live();
};
