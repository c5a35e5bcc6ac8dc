#include "platform/KioskLockDownLive.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcLockDown, "varnolite.kiosk.lockdown")

namespace {

// A bus that does not answer must not hold kiosk mode up.
constexpr int kBusTimeoutMs = 3000;

void LogOnce(bool& logged, const QString& what) {
  if (logged) return;
  logged = true;
  qCWarning(lcLockDown).noquote() << what;
}

}  // namespace

bool KioskLockDownLive::TakeInhibitor() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    LogOnce(loggedInhibitor_, QStringLiteral("kiosk: no system bus, so shut-down and sleep stay allowed"));
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
  call << QStringLiteral("shutdown:sleep:handle-power-key:handle-suspend-key") << QStringLiteral("Varnolite")
       << QStringLiteral("Kiosk mode") << QStringLiteral("block");
  const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
  if (!reply.isValid() || !reply.value().isValid()) {
    LogOnce(loggedInhibitor_,
            QStringLiteral("kiosk: logind refused the inhibitor lock: %1").arg(reply.error().message()));
    return false;
  }
  inhibitor_ = reply.value();
  return true;
}

void KioskLockDownLive::ReleaseInhibitor() { inhibitor_ = QDBusUnixFileDescriptor(); }

bool KioskLockDownLive::TakeSessionInhibit() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString service = QStringLiteral("org.gnome.SessionManager");
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service).value()) {
    LogOnce(loggedSession_, QStringLiteral("kiosk: no session manager, so log-out and user switching stay allowed"));
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/SessionManager"), service,
                                                     QStringLiteral("Inhibit"));
  constexpr uint kLogOut = 1, kUserSwitch = 2;
  call << QStringLiteral("varnolite") << uint(0) << QStringLiteral("Kiosk mode") << (kLogOut | kUserSwitch);
  const QDBusReply<uint> reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
  if (!reply.isValid()) {
    LogOnce(loggedSession_, QStringLiteral("kiosk: the session manager refused: %1").arg(reply.error().message()));
    return false;
  }
  sessionCookie_ = reply.value();
  return true;
}

void KioskLockDownLive::ReleaseSessionInhibit() {
  const QString service = QStringLiteral("org.gnome.SessionManager");
  QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/SessionManager"), service,
                                                     QStringLiteral("Uninhibit"));
  call << sessionCookie_;
  QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
  sessionCookie_ = 0;
}

bool KioskLockDownLive::GrabKeyboard(QWidget* window) {
  // Only the X server grabs the keyboard for one program; Wayland leaves that to the compositor.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    LogOnce(loggedGrab_,
            QStringLiteral("kiosk: no keyboard grab on the \"%1\" platform").arg(QGuiApplication::platformName()));
    return false;
  }
  // The server grabs only for a window on the screen; until it shows, the grab waits.
  QWindow* handle = window->windowHandle();
  if (!handle || !handle->isExposed()) return false;
  // Only the server's grab: the keys then reach the window's focused field as usual. (A widget's own
  // grabKeyboard would hand every key to the window itself, past the password field.)
  if (!handle->setKeyboardGrabEnabled(true)) {
    LogOnce(loggedGrab_, QStringLiteral("kiosk: the X server refused the keyboard grab"));
    return false;
  }
  return true;
}

void KioskLockDownLive::ReleaseKeyboard(QWidget* window) {
  if (QWindow* handle = window->windowHandle()) handle->setKeyboardGrabEnabled(false);
}
