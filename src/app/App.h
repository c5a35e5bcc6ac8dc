#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "app/AppSeams.h"
#include "core/ShellState.h"
#include "mainwindow/shared/AppShell.h"

class AppleEventListener;
class SingleInstance;
class QAction;
class CleanTimer;
class DockTile;
class Timer;
class winBack;

// The single application object. It stands beside Qt's QApplication (which main() makes) and
// gives the program what the framework's application object gave it: the start-up sequence
// (Event_Open), the quit sequence (Event_CancelClose, then Event_Close once the windows are gone),
// activation, the player's track event, the menu commands bound by item name, the menu state,
// the screen backdrops and system UI mode, and the dock tile (the window icon here).
//
// Code anywhere reaches it through App::Instance(). A test makes its own App, which becomes the
// instance for its lifetime, and puts fakes in place of the other subsystems (SetSeams).
//
// It is the main window's application shell (AppShell): it hands itself to the window when it is
// made and takes itself back when it goes.
class App : public QObject, public AppShell {
  Q_OBJECT
 public:
  static App& Instance();
  static bool Exists();

  App();
  ~App() override;

  // ---- Properties (all start false, empty or none).
  CleanTimer* tmrClean = nullptr;  // the cache-cleaning timer, made by Event_Open
  bool Active = false;             // the application is the active one
  // Kiosk mode is on (written by SetKioskMode). The flag itself is kept in core, where every layer
  // reads it; this names it for the application's own code. A new application object starts with
  // it off.
  bool& KioskMode = ShellState::KioskMode;
  std::vector<QPointer<winBack>> winKioskBack;  // the backdrop windows, index = screen number
  bool UIModeShowAll = false;                   // the full-screen windows ask for the full desktop for now
  bool isQuiting = false;                       // set once quitting has begun; never cleared
  bool WasLaunchedFromScript = false;           // the script-menu marker was found during this run
  Timer* tmrReviewDelay = nullptr;              // the one-time share invitation's timer, made by Event_Open
  bool DockDidClear = false;                    // the dock tile's background is drawn since the last reset
  bool quickClose = false;                      // quit without saving the caches (the settings are still saved)

  // ---- The framework's side.
  // What main() runs: builds the menu bar, binds the menu commands, listens for the player's
  // events, follows activation, runs Event_Open and then the event loop. Returns the exit code.
  int Run();
  // Follows the application's activation and the end of the event loop (Run does this).
  void ConnectFramework();
  // Listens for the events the player pushes (Run does this); false when it cannot listen.
  bool ListenForPlayerEvents();
  // Claims the settings file for this copy (Run does this first). False when another copy already
  // runs on it: that one has been asked to come to the front (or a message says why it cannot be),
  // and this one is to end at once, before it loads or saves anything.
  bool ClaimSettings();
  // Another copy started on our settings: the main window (or what waits for the user over it)
  // comes to the front, out of the dock if it was minimised.
  void ComeToFrontForSecondCopy();
  // Begins a quit: CancelClose, then the windows close, then Close, then the event loop ends.
  void Quit() override;
  // A stop the system or the owner asked for (SIGTERM, SIGINT, SIGHUP): saves once and ends, in
  // kiosk mode too, where no visitor can have sent it, so no password is asked.
  void QuitOnStopRequest();
  // Registers a menu command under an item name; `handler` gets the item's Index (-1 for none).
  void AddMenuHandler(const QString& name, std::function<bool(int index)> handler);
  // Runs the command bound to an item name; false when none is bound.
  bool HandleMenuCommand(const QString& name, int index);
  // Binds every menu command to its item name, once, before Event_Open.
  void ApplicationAddMenuHandlers();
  // The dock tile: the application's window icon.
  DockTile& DockItem();
  // The application's short version text.
  static QString ShortVersion();
  // Whether a user action may go ahead: in kiosk mode only after the kiosk password.
  bool ActionAuthorized() override { return seams_.kiosk->ActionAuthorized(*this); }

  // ---- Events.
  void Event_Open();
  bool Event_CancelClose();
  void Event_Close();
  bool Event_UnhandledException(const std::exception& error);
  void Event_Activate();
  void Event_Deactivate();
  void Event_EnableMenuItems();

  // ---- Menu commands, one per menu item (the item's name with "_Action").
  bool EditPreferences_Action();
  bool HelpMail_Action();
  bool FileKeyboardShortcuts_Action();
  bool HelpAbout_Action();
  bool FileKioskMode_Action();
  bool FileBlank_Action();
  bool HelpHomepage_Action();
  bool FileClose_Action();
  bool EditAbout_Action();
  bool FileShowCurrentSong_Action();
  bool HelpClearCaches_Action();
  bool ViewMenuLinks_Action();
  bool ViewMenuRecent_Action();
  bool ViewMenuShuffleLoop_Action();
  bool ViewMenuTunemarks_Action();
  bool TunemarksAddTunemark_Action();
  bool ViewMenuBrowser_Action();
  bool ScaleLarge_Action();
  bool ScaleNormal_Action();
  bool ScaleHuge_Action();
  bool ScaleSmall_Action();
  bool ScaleTiny_Action();
  bool HelpProvideFeedback_Action();
  bool EditCheckforUpdate_Action();
  bool FileExport_Action();
  bool FileImport_Action();
  bool FileFind_Action();
  bool FileFullscreen_Action();
  bool FileShowBrowser_Action();
  bool FileShowCurrentSongBrowser_Action();
  bool ViewShowBackNext_Action();
  bool ViewShowBrowserCloseBox_Action();
  bool BrowserBack_Action();
  bool BrowserForward_Action();
  bool BrowserHome_Action();
  bool BrowserViewasGrid_Action();
  bool BrowserViewasList_Action();
  bool ScaleDecrease_Action();
  bool ScaleIncrease_Action();
  bool BrowserViewAsParent_Action();
  bool FileRatingStar_Action(int index);
  bool BrowserReload_Action();
  bool ViewShowLyrics_Action();
  bool ViewKaraokeMode_Action();
  bool FileBuildLyricsPlaylist_Action();
  bool ViewShowEpisodeDescription_Action();
  bool ViewMenuInfo_Action();
  bool ViewShowInfo_Action();
  bool OrientationAuto_Action();
  bool OrientationLeftRight_Action();
  bool OrientationTopBottom_Action();
  bool SidebarSize_Action(int index);
  bool ScaleEnormous_Action();
  bool HelpMacAppStore_Action();
  bool HelpShareFacebook_Action();

  // ---- Own methods.
  bool Visible();
  void OpenPreferences() override;
  void SetKioskMode(bool on, bool withoutPassword) override;
  void ToggleKiosk() override;
  void UpdateKioskBacks(bool closeAll) override;
  void UpdateUIMode() override;
  void LaunchProductPage();
  void LaunchProvideFeedback();
  void LaunchMASReview();
  void ShareOnFacebook();
  // Opens a web page in the desktop's web browser; says so when no browser could be started.
  void OpenWebPage(const QUrl& url);
  void CheckLaunchFromScript();
  void UpdateViewMenu() override;
  void UpdateLinkMenus();
  // Has the menu bar's Tunemarks menu built ahead whenever the tunemarks change.
  void KeepLinkMenusReady();
  // Puts the design's "Add Tunemark" (the holder of Cmd+D) where the rebuilt menu has its own.
  void PutKeyItemInPlace(QAction* key);
  void UpdateDockIcon() override;

  // ---- The rest of the main window's application shell.
  QAction* MenuItem(const QString& name, int index) override;
  void AttachMenuBar(QWidget* window) override;
  bool ApplicationVisible() override { return Visible(); }
  bool ApplicationActive() override { return Active; }
  void ToggleFullScreen() override { seams_.mainWindow->ToggleFullScreen(); }

  // ---- Seams to the other subsystems.
  const AppSeams& Seams() const { return seams_; }
  void SetSeams(const AppSeams& seams) { seams_ = seams; }

 private:
  // Runs one step of a sequence; an error is logged and handed to Event_UnhandledException, and
  // the sequence goes on with its next step.
  void RunStep(const char* name, const std::function<void()>& step);
  void OpenStep(const char* name, const std::function<void()>& step);
  void PlayerBarToggle(bool& setting);
  void BrowserBarToggle(bool& setting);
  bool SetScale(double percent);
  bool StepScale(bool up);
  bool SetOrientation(int orientation);
  void BrowserHistoryStep(const std::function<void()>& step);
  void RunQuitSequence();
  // The window File's Close closes: the one in front, but never the main window (which would quit
  // the program) while another of the program's windows is open; then that one, the latest to have
  // had the keyboard first.
  QWidget* WindowToClose() const;

  AppSeams seams_;
  QList<QPointer<QWidget>> keyboardHistory_;  // the windows that had the keyboard, the latest last
  QHash<QString, std::function<bool(int)>> menuHandlers_;
  std::unique_ptr<DockTile> dockItem_;
  AppleEventListener* listener_ = nullptr;
  SingleInstance* instance_ = nullptr;
  bool closed_ = false;
  bool cancelCloseDone_ = false;
  bool stopRequested_ = false;  // the desktop asked the program to end (a signal), not the user
};

// Whether a window with these flags shows a close button.
bool WindowHasCloseButton(Qt::WindowFlags flags);
