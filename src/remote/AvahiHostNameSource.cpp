/*
 * Asks for the name with a blocking call to Avahi on the system bus and for the address through
 * LanAddress, keeping no answer between calls. A missing bus, a missing daemon and a failed or
 * late reply all end in the same empty string.
 */
#include "remote/AvahiHostNameSource.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QHostInfo>

#include "remote/LanAddress.h"

namespace {
// A daemon that hangs must not hold up the preferences window for long.
constexpr int kDBusTimeoutMs = 500;
}  // namespace

QString AvahiHostNameSource::LocalHostName() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (bus.isConnected()) {
    QDBusInterface server(QStringLiteral("org.freedesktop.Avahi"), QStringLiteral("/"),
                          QStringLiteral("org.freedesktop.Avahi.Server"), bus);
    server.setTimeout(kDBusTimeoutMs);
    if (server.isValid()) {
      const QDBusReply<QString> reply = server.call(QStringLiteral("GetHostName"));
      if (reply.isValid()) return reply.value();
    }
  }
  return QString();
}

QString AvahiHostNameSource::LanAddress() { return LanAddress::OfThisMachine().toString(); }

// A name such as "studio.example.lan" gives "studio"; one without a dot is returned whole.
QString AvahiHostNameSource::MachineName() { return QHostInfo::localHostName().section(u'.', 0, 0); }
