#include "remote/WebRemoteManager.h"

#include "core/Preferences.h"
#include "remote/AvahiHostNameSource.h"
#include "remote/MyRequesterImage.h"
#include "remote/MyRequesterIndex.h"
#include "remote/MyRequesterInput.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteSupport.h"
#include "remote/http/MyHTTPServerSocket.h"

namespace WebRemoteManager {

namespace {

struct Module {
  // The server goes before the handlers its URL table points at.
  std::unique_ptr<MyRequesterIndex> RequesterIndex;
  std::unique_ptr<MyRequesterImage> RequesterImage;
  std::unique_ptr<MyRequesterInput> RequesterInput;
  std::unique_ptr<MyHTTPServerSocket> Socket;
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
  m.Socket.reset();
  m.Socket = std::make_unique<MyHTTPServerSocket>();
  m.RequesterIndex = std::make_unique<MyRequesterIndex>();
  m.Socket->AddURL("/index.html", m.RequesterIndex.get());
  m.RequesterImage = std::make_unique<MyRequesterImage>();
  m.Socket->AddURL("/apple-touch-iphone.jpg", m.RequesterImage.get());
  m.RequesterInput = std::make_unique<MyRequesterInput>(PerformAction);
  m.Socket->AddURL("/input", m.RequesterInput.get());
  m.Socket->SetPort(Port);
  m.Socket->SetListenAddress(ListenAddress);
  // Phones name the server by the address shown to them (an IP address always passes) or by the
  // machine's name; the server refuses other names.
  for (const QString& name : {Names().LocalHostName(), AvahiHostNameSource::MachineName()}) {
    if (name.isEmpty()) continue;
    m.Socket->AllowHostName(name + QStringLiteral(".local"));
    m.Socket->AllowHostName(name);
  }
  m.Socket->Listen();
  m.bRunning = true;
}

void Stop() {
  Module& m = State();
  RemoteSupport::StopKeyRepeat();
  if (m.Socket) m.Socket->Close();
  m.Socket.reset();
  m.RequesterIndex.reset();
  m.RequesterImage.reset();
  m.RequesterInput.reset();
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
  if (!m.Socket || !m.Socket->isListening()) return {};
  const QString port = QString::number(m.Socket->Port());
  const QString name = Names().LocalHostName();
  if (!name.isEmpty()) return QStringLiteral("http://") + name + QStringLiteral(".local:") + port + u'/';
  // Without a published name a phone cannot resolve NAME.local; it can open the machine's address.
  const QString address = Names().LanAddress();
  if (!address.isEmpty()) return QStringLiteral("http://") + UrlHost(address) + u':' + port + u'/';
  return QStringLiteral("http://") + AvahiHostNameSource::MachineName() + QStringLiteral(".local:") + port + u'/';
}

MyHTTPServerSocket* Server() { return State().Socket.get(); }

}  // namespace WebRemoteManager
