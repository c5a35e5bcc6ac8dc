#include "remote/WebRemoteManager.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

#include "core/Preferences.h"
#include "remote/AvahiHostNameSource.h"
#include "remote/MyRequesterImage.h"
#include "remote/RemoteCommandQueue.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteSupport.h"
#include "remote/WebRemoteServerThread.h"

namespace WebRemoteManager {

namespace {

struct Module {
  // The queue outlives the thread that hands keys to it.
  std::unique_ptr<RemoteCommandQueue> Keys;
  std::unique_ptr<WebRemoteServerThread> Thread;
  bool bRunning = false;
};

// Never destroyed: a late call (a setting changed as the process ends) still finds it. The quit
// stops the server before it saves, so no key arrives while the program goes.
Module& State() {
  static Module* module = new Module;
  return *module;
}

HostNameSource& Names() {
  if (!HostNames) HostNames = std::make_shared<AvahiHostNameSource>();
  return *HostNames;
}

// The host part of an address: an IPv6 address goes in brackets.
QString UrlHost(const QString& address) { return address.contains(u':') ? u'[' + address + u']' : address; }

// A key acts on the main window's remote part, which registers itself as the target while the
// window lives; without a window the key reaches nothing.
void PerformAction(const QString& action) {
  if (ActionSink) {
    ActionSink(action);
  } else if (RemoteSupport::Target) {
    RemoteKeyRouter::HandleAction(action, *RemoteSupport::Target);
  }
}

// Names a phone may use for the server besides its addresses: the local-network name and the
// machine's, each with and without ".local".
QStringList AllowedHostNames() {
  QStringList names;
  for (const QString& name : {Names().LocalHostName(), AvahiHostNameSource::MachineName()}) {
    if (name.isEmpty()) continue;
    names << name + QStringLiteral(".local") << name;
  }
  return names;
}

}  // namespace

int PortFromSetting(const QByteArray& value) {
  const QByteArray text = value.trimmed();
  if (text.isEmpty()) return kPort;
  bool ok = false;
  const int port = text.toInt(&ok);
  if (ok && port >= 1 && port <= 65535) return port;
  qWarning("VARNOLITE_REMOTE_PORT is no port (%s): the web remote uses %d", text.constData(), kPort);
  return kPort;
}

void Start() {
  Module& m = State();
  if (m.bRunning) Stop();
  m.Thread.reset();
  m.Keys = std::make_unique<RemoteCommandQueue>(PerformAction);
  RemoteCommandQueue* keys = m.Keys.get();
  WebRemoteServerThread::Setup setup;
  setup.port = Port;
  setup.address = ListenAddress;
  // Phones name the server by the address shown to them (an IP address always passes) or by the
  // machine's name; the server refuses other names.
  setup.hostNames = AllowedHostNames();
  setup.logo = MyRequesterImage::LogoImage();
  setup.handKey = [keys](const QString& action) { keys->Push(action); };
  m.Thread = std::make_unique<WebRemoteServerThread>(std::move(setup));
  m.Thread->Begin();
  m.bRunning = true;
  // A program that ends without its quit (a test, an error) still ends the thread before Qt goes.
  static const bool stopsAtExit = [] {
    qAddPostRoutine(&Stop);
    return true;
  }();
  (void)stopsAtExit;
}

void Stop() {
  Module& m = State();
  RemoteSupport::StopKeyRepeat();
  m.Thread.reset();  // closes the server and its connections, and ends the thread
  m.Keys.reset();
  m.bRunning = false;
}

bool IsRunning() { return State().bRunning; }

void CheckRunState() {
  if (IsRunning() == Preferences::WebRemote) return;
  if (Preferences::WebRemote) {
    Start();
  } else {
    Stop();
  }
}

QString GetRemoteURL() {
  const Module& m = State();
  const int listening = m.Thread ? m.Thread->ListeningPort() : 0;
  if (listening == 0) return {};
  const QString port = QString::number(listening);
  const QString name = Names().LocalHostName();
  if (!name.isEmpty()) return QStringLiteral("http://") + name + QStringLiteral(".local:") + port + u'/';
  // Without a published name a phone cannot resolve NAME.local; it can open the machine's address.
  const QString address = Names().LanAddress();
  if (!address.isEmpty()) return QStringLiteral("http://") + UrlHost(address) + u':' + port + u'/';
  return QStringLiteral("http://") + AvahiHostNameSource::MachineName() + QStringLiteral(".local:") + port + u'/';
}

MyHTTPServerSocket* Server() { return State().Thread ? State().Thread->Server() : nullptr; }

}  // namespace WebRemoteManager
