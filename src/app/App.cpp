#include "app/App.h"
#include "app/LayerHooks.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "app/MenuBar1.h"
#include "app/QuitOnSignal.h"
#include "app/WindowIcon.h"
#include "app/winBack.h"
#include "artwork/CleanTimer.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/AppVersion.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/winMain.h"
#include "platform/AppleEventListener.h"
#include "platform/DesktopHints.h"
#include "platform/Dialogs.h"
#include "platform/DockTile.h"
#include "platform/KeyboardHandBack.h"
#include "platform/KioskLockDown.h"
#include "platform/SingleInstance.h"
#include "platform/Timer.h"

Q_LOGGING_CATEGORY(lcApp, "varnolite.app")

namespace {
App* g_app = nullptr;

}  // namespace

App& App::Instance() {
  if (!g_app) new App();  // the constructor publishes it; lives for the rest of the run
  return *g_app;
}

bool App::Exists() { return g_app != nullptr; }

App::App() : seams_(AppSeams::Live()) {
  g_app = this;
  KioskMode = false;
  LayerHooks::Install();
  winMain::SetShell(this);
  if (qGuiApp) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
      QWidget* front = QApplication::activeWindow();
      if (!front) return;
      keyboardHistory_.removeAll(front);
      keyboardHistory_.removeAll(nullptr);
      keyboardHistory_.append(front);
    });
  }
}

App::~App() {
  for (const QPointer<winBack>& b : winKioskBack) delete b.data();
  if (g_app == this) {
    g_app = nullptr;
    // Without an application object there is no kiosk mode, and the main window is on its own.
    KioskMode = false;
    winMain::SetShell(nullptr);
  }
}

QString App::ShortVersion() { return AppVersion::Short(); }

QAction* App::MenuItem(const QString& name, int index) { return MenuBar1::Instance().Item(name, index); }

void App::AttachMenuBar(QWidget* window) { MenuBar1::Instance().AttachTo(window); }

DockTile& App::DockItem() {
  if (!dockItem_) dockItem_ = std::make_unique<DockTile>();
  return *dockItem_;
}

void App::RunStep(const char* name, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    qCWarning(lcApp) << "step" << name << "failed:" << error.what();
    Event_UnhandledException(error);
  } catch (...) {
    qCWarning(lcApp) << "step" << name << "failed";
    const std::runtime_error unknown("unknown error");
    Event_UnhandledException(unknown);
  }
}

bool App::Event_UnhandledException(const std::exception&) { return false; }

int App::Run() {
  // A second copy on the same settings would save over the first one's changes: it ends here,
  // having loaded and saved nothing.
  if (!ClaimSettings()) return 0;
  // The bar exists and the commands are bound before the Open event, as the menus rely on.
  MenuBar1& bar = MenuBar1::Instance();
  bar.SetCommandHandler([this](const QString& name, int index) { return HandleMenuCommand(name, index); });
  bar.SetRefresher([this] { Event_EnableMenuItems(); });
  ApplicationAddMenuHandlers();
  ConnectFramework();
  seams_.mainWindow->ConnectQuit([this] { Quit(); });
  QuitOnSignal::Install([this] { QuitOnStopRequest(); });
  if (!ListenForPlayerEvents()) qCWarning(lcApp) << "not listening for the player's track events";
  DockItem().SetNormalIcon(MakeWindowIcon());
  DockItem().ResetIcon();
  Event_Open();
  KeepLinkMenusReady();
  // A stop request during start-up has run the quit already; no event loop is left to end.
  if (closed_) return 0;
  return QApplication::exec();
}

namespace {

// What a copy says when another one, which it cannot reach, holds the settings.
QString UnreachableFirstCopyMessage(const QString& settingsFile, const QString& why) {
  return QStringLiteral(
             "Varnolite is already running on the settings in \"%1\", but it cannot be brought to the front "
             "from here: %2. This copy quits without saving, so that nothing the other one keeps is lost.")
      .arg(settingsFile, why);
}

}  // namespace

bool App::ClaimSettings() {
  if (!instance_) {
    instance_ = new SingleInstance(this);
    connect(instance_, &SingleInstance::AskedToFront, this, &App::ComeToFrontForSecondCopy);
  }
  // The folder is made now: the lock that keeps a second copy off these settings lies in it.
  const QString settings = Preferences::GetPrefFile(true);
  switch (instance_->Start(settings)) {
    case SingleInstance::Claim::OtherRunning:
      qCWarning(lcApp).noquote() << "Another copy of the application already runs on the settings in" << settings
                                 << "- it was asked to come to the front; this one ends.";
      return false;
    case SingleInstance::Claim::OtherUnreachable:
      Dialogs::MsgBox(UnreachableFirstCopyMessage(settings, instance_->WhyUnreachable()));
      return false;
    case SingleInstance::Claim::First:
    case SingleInstance::Claim::Unknown:
      break;
  }
  return true;
}

void App::ComeToFrontForSecondCopy() {
  if (closed_) return;
  QWidget* main = seams_.mainWindow->IsOpen() ? seams_.mainWindow->Window() : nullptr;
  if (main && main->isVisible() && main->isMinimized())
    main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
  seams_.player->BringCurrentProcessForward();
}

bool App::ListenForPlayerEvents() {
  if (!listener_) {
    listener_ = new AppleEventListener(this);
    // The events go straight to the main window's now-playing part, which handles the status.
    winMain::ListenToPlayer(listener_);
  }
  return listener_->IsListening() || listener_->Start();
}

void App::ConnectFramework() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      Event_Activate();
    else if (state == Qt::ApplicationInactive)
      Event_Deactivate();
  });
  // However the event loop ends (the last window closed, the session ending), the quit sequence runs.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &App::RunQuitSequence);
  // Kiosk mode's system UI mode takes the desktop's locks and the keyboard, and leaving it frees them.
  KioskLockDown::Instance().Follow();
  // Without a window manager, nobody takes the states off a hidden window: a window once full screen
  // would come back full screen.
  DesktopHints::Follow();
  // Without a window manager, a closed dialog would leave the keyboard with nobody.
  KeyboardHandBack::Instance().Follow([app = QPointer<App>(this)]() -> QWidget* {
    if (!app || !app->seams_.mainWindow || !app->seams_.mainWindow->IsOpen()) return nullptr;
    return app->seams_.mainWindow->Window();
  });
}

void App::Quit() {
  // Kiosk mode ends only with its password, asked before anything stops: refused, nothing quits and
  // the display goes on. (A stop the desktop forces still runs the quit sequence when the loop ends.)
  if (KioskMode && !closed_) SetKioskMode(false, false);
  if (KioskMode && !closed_) return;
  RunQuitSequence();  // once; a later request only ends the event loop
  // Ends the main loop and any modal one inside it.
  QCoreApplication::quit();
}

void App::QuitOnStopRequest() {
  stopRequested_ = true;
  if (KioskMode && !closed_) seams_.kiosk->LeaveForStop(*this);
  Quit();
}

void App::RunQuitSequence() {
  if (closed_) return;
  if (!cancelCloseDone_) {
    cancelCloseDone_ = true;
    if (Event_CancelClose()) {
      cancelCloseDone_ = false;
      return;
    }
  }
  closed_ = true;
  // No message may hold up the quit: open boxes are dismissed and later ones (a failed save) logged.
  Dialogs::SetQuitting(true, stopRequested_ ? Dialogs::kStopRequestNoticeMs : Dialogs::kQuittingNoticeMs);
  seams_.mainWindow->NoteQuitting();
  if (listener_) listener_->Stop();
  // The windows close before Close runs, the backdrops with them.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) w->close();
  }
  Event_Close();
}

void App::AddMenuHandler(const QString& name, std::function<bool(int)> handler) {
  menuHandlers_.insert(name, std::move(handler));
}

bool App::HandleMenuCommand(const QString& name, int index) {
  const auto it = menuHandlers_.constFind(name);
  if (it != menuHandlers_.constEnd()) {
    // The command's own answer goes nowhere: the application is the last receiver of commands.
    RunStep(qPrintable(name), [&] { it.value()(index); });
    return true;
  }
  if (name == QLatin1String("FileQuit")) {
    Quit();
    return true;
  }
  return false;
}
