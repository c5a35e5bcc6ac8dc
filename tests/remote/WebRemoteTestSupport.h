#pragma once
#include <QHostAddress>
#include <QStringList>
#include <memory>

#include "RemoteTestSupport.h"
#include "core/Preferences.h"
#include "remote/HostNameSource.h"
#include "remote/WebRemoteManager.h"
#include "remote/http/MyHTTPServerSocket.h"

namespace RemoteTest {

struct FixedHostName : HostNameSource {
  QString LocalHostName() override { return name; }
  QString LanAddress() override { return address; }
  QString name = QStringLiteral("varnobox");
  QString address = QStringLiteral("192.168.1.20");
};

// The remote on 127.0.0.1 at a free port, with a fixed host name, its key actions recorded instead
// of reaching the main window; stopped and put back afterwards.
struct RemoteOnLoopback {
  RemoteOnLoopback() {
    WebRemoteManager::Stop();
    WebRemoteManager::Port = 0;
    WebRemoteManager::ListenAddress = QHostAddress::LocalHost;
    WebRemoteManager::HostNames = hostName;
    WebRemoteManager::ActionSink = [this](const QString& action) { actions << action; };
  }
  ~RemoteOnLoopback() {
    WebRemoteManager::Stop();
    WebRemoteManager::Port = WebRemoteManager::kPort;
    WebRemoteManager::ListenAddress = QHostAddress::Any;
    WebRemoteManager::HostNames = nullptr;
    WebRemoteManager::ActionSink = nullptr;
    Preferences::WebRemote = false;
  }
  quint16 Port() const { return quint16(WebRemoteManager::Server()->Port()); }
  QByteArray Exchange(const QByteArray& request) {
    Client client(Port());
    return client.Exchange(request);
  }

  std::shared_ptr<FixedHostName> hostName = std::make_shared<FixedHostName>();
  QStringList actions;
};

}  // namespace RemoteTest
