#include "remote/http/MyHTTPServerSocket.h"

#include <unistd.h>
#include <algorithm>

#include "remote/http/HTTPAccessPolicy.h"
#include "remote/http/HTTPFolderServer.h"
#include "remote/http/MyHTTPServerClientHandler.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerRequestHandler.h"

using MyHTTPServerLogModule::LogMsg;

MyHTTPServerSocket::MyHTTPServerSocket() {
  LogMsg(MyHTTPServerLogModule::kDebug, "HTTPServSock: Constuct");
  port_ = 80;
  IndexFiles.append(QStringLiteral("index.html"));
  // Connections waiting to be accepted beyond those being served are not worth keeping.
  setMaxPendingConnections(kMaxConnections);
  connect(this, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) { Event_Error(error); });
}

MyHTTPServerSocket::MyHTTPServerSocket(int port) : MyHTTPServerSocket() { port_ = port; }

MyHTTPServerSocket::~MyHTTPServerSocket() {
  Close();
  LogMsg(MyHTTPServerLogModule::kDebug, "HTTPServSock: Destruct");
}

bool MyHTTPServerSocket::Listen() {
  LogMsg(MyHTTPServerLogModule::kNotice, "HTTPServSock: Start Listening");
  interfaces_ = HTTPAccessPolicy::LocalInterfaces();
  if (listen(address_, quint16(port_))) return true;
  Event_Error(serverError());
  return false;
}

void MyHTTPServerSocket::StopListening() {
  LogMsg(MyHTTPServerLogModule::kNotice, "HTTPServSock: Stop Listening");
  close();
}

void MyHTTPServerSocket::Event_Error(int code) {
  LogMsg(MyHTTPServerLogModule::kError, "HTTPServSock: Error Num " + QByteArray::number(code));
}

void MyHTTPServerSocket::AddURL(const QByteArray& path, MyHTTPServerRequestHandler* handler) {
  urls_.insert(path.toLower(), URLEntry{handler, {}});
}

void MyHTTPServerSocket::AddURL(const QByteArray& path, const QFileInfo& folder) {
  urls_.insert(path.toLower(), URLEntry{nullptr, folder.absoluteFilePath()});
}

void MyHTTPServerSocket::RemoveURL(const QByteArray& path) { urls_.remove(path.toLower()); }

const MyHTTPServerSocket::URLEntry* MyHTTPServerSocket::Match(const QByteArray& path, QByteArray* remainder) const {
  remainder->clear();
  auto lookup = [&](const QByteArray& key) -> const URLEntry* {
    const auto found = urls_.constFind(key.toLower());
    return found == urls_.cend() ? nullptr : &*found;
  };
  if (const URLEntry* exact = lookup(path)) return exact;
  if (path.endsWith('/')) {
    for (const QString& index : IndexFiles) {
      if (const URLEntry* entry = lookup(path + index.toUtf8())) return entry;
    }
  }
  // The path's ancestors ending in "/", longest first, down to "/" and then the empty path.
  QByteArray p = path;
  while (p.contains('/')) {
    const qsizetype cut = MyHTTPServerModule::InStrReverse(p.size() - 1, QString::fromLatin1(p), QStringLiteral("/"));
    p = path.left(cut);
    if (const URLEntry* entry = lookup(p)) {
      *remainder = path.mid(p.size());
      return entry;
    }
  }
  return nullptr;
}

void MyHTTPServerSocket::ForwardContext(const QByteArray& path, MyHTTPServerRequestContext& context) {
  try {
    QByteArray remainder;
    const URLEntry* entry = Match(path, &remainder);
    if (!entry) return;
    if (entry->handler) {
      entry->handler->HandleRequest(context);
    } else if (!entry->folder.isEmpty()) {
      HTTPFolderServer::Serve(entry->folder, path, remainder, IndexFiles, context);
    }
  } catch (...) {
    // Whatever the handler printed or set as status goes; the headers it set stay.
    context.StatusCode = 500;
    context.Buffer = MyHTTPServerModule::HTTPErrorHTML(500);
  }
}

void MyHTTPServerSocket::Close() {
  if (isListening()) StopListening();
  if (connections_.isEmpty()) return;
  QList<MyHTTPServerClientHandler*> list = connections_;
  connections_.clear();
  while (!list.isEmpty()) {
    MyHTTPServerClientHandler* handler = list.takeFirst();
    handler->Parent = nullptr;
    handler->Close();
  }
  LogMsg(MyHTTPServerLogModule::kNotice, "HTTPServSock: Server Stopped (" + QByteArray::number(list.size()) + ")");
}

bool MyHTTPServerSocket::PeerAllowed(const QHostAddress& address) {
  if (HTTPAccessPolicy::PeerAllowed(address, interfaces_)) return true;
  interfaces_ = HTTPAccessPolicy::LocalInterfaces();
  return HTTPAccessPolicy::PeerAllowed(address, interfaces_);
}

namespace {

// One host however it reaches us: an IPv4 peer on a dual-stack socket arrives as "::ffff:a.b.c.d".
QHostAddress HostOf(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4) : address;
}

// The connection to give up when every place is taken: of those still without a whole head, the one
// that has waited longest; when every one has its head, the one that has waited longest for the rest.
MyHTTPServerClientHandler* LongestWaiting(const QList<MyHTTPServerClientHandler*>& handlers) {
  const auto longest = std::min_element(handlers.cbegin(), handlers.cend(), [](const auto* a, const auto* b) {
    if (a->HeadComplete() != b->HeadComplete()) return !a->HeadComplete();
    return a->WaitingMs() > b->WaitingMs();
  });
  return longest == handlers.cend() ? nullptr : *longest;
}

}  // namespace

QList<MyHTTPServerClientHandler*> MyHTTPServerSocket::Serving(const QHostAddress* peer) const {
  QList<MyHTTPServerClientHandler*> serving;
  for (MyHTTPServerClientHandler* h : connections_) {
    if (!h->Finishing() && (!peer || HostOf(h->peerAddress()) == *peer)) serving.append(h);
  }
  return serving;
}

bool MyHTTPServerSocket::Admit(MyHTTPServerClientHandler* newcomer) {
  const QHostAddress peer = HostOf(newcomer->peerAddress());
  if (Serving(&peer).size() >= kMaxConnectionsPerPeer) return false;
  const QList<MyHTTPServerClientHandler*> serving = Serving(nullptr);
  if (serving.size() < kMaxConnections) return true;
  // Every place is taken. The newcomer is as likely a phone as any; the connection that has kept a
  // place longest without saying what it wants is the one least likely to be one.
  MyHTTPServerClientHandler* longest = LongestWaiting(serving);
  if (!longest) return false;
  LogMsg(MyHTTPServerLogModule::kNotice, "HTTPServSock: Full, dropping the connection waiting longest for its request");
  longest->Close();
  return true;
}

void MyHTTPServerSocket::incomingConnection(qintptr socketDescriptor) {
  auto* handler = new MyHTTPServerClientHandler(this);
  handler->Parent = this;
  if (!handler->Start(socketDescriptor)) {
    handler->deleteLater();
    return;
  }
  // A connection that has had its answer and waits only for the peer to close takes no place: a
  // client that comes straight back must not find the place of its own last request still taken.
  if (!Admit(handler)) {
    handler->Parent = nullptr;
    handler->Close();
    return;
  }
  // Those waiting for their peer to close are bounded too, or peers that never close could take
  // every descriptor: past the bound the oldest of them is cut off.
  if (connections_.size() >= kMaxFinishing + kMaxConnections) {
    const auto oldest = std::find_if(connections_.cbegin(), connections_.cend(),
                                     [](const MyHTTPServerClientHandler* h) { return h->Finishing(); });
    if (oldest != connections_.cend()) (*oldest)->Close();
  }
  connections_.append(handler);
}

void MyHTTPServerSocket::ConnectionEnded(MyHTTPServerClientHandler* handler) { connections_.removeOne(handler); }
