#pragma once
#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QStringList>
#include <QTcpServer>

class MyHTTPServerClientHandler;
class MyHTTPServerRequestContext;
class MyHTTPServerRequestHandler;

// The web server: listens on a port, gives each accepted connection a handler, and dispatches each
// parsed request by path to the handler or the file or folder registered for it (exact path, then
// path plus an index file name, then the longest registered ancestor ending in "/").
//
// It serves a few phones at a time: at most kMaxConnections at once still waiting for or being given
// an answer, from this machine's own networks only. A phone sends its request the moment it
// connects, so a connection that has not brought a whole request head within HeadTimeOutMs, or a
// whole request within ClientTimeOut seconds, is closed unanswered. No one host may hold more than
// kMaxConnectionsPerPeer of those places (a further connection of its own is closed at once), and
// when every place is taken a newcomer takes the place of the connection that has waited longest
// without a whole head (or, when every one has its head, without its whole request), whatever its
// host: so neither one host nor many, each opening a connection and sending slowly, can lock a
// phone out.
class MyHTTPServerSocket : public QTcpServer {
  Q_OBJECT
 public:
  static constexpr int kMaxConnections = 32;
  // A browser opens up to six connections to one server; a host beyond this is not a phone.
  static constexpr int kMaxConnectionsPerPeer = 8;
  // Answered connections held while their peers close; beyond this the oldest is cut off.
  static constexpr int kMaxFinishing = 96;

  MyHTTPServerSocket();
  explicit MyHTTPServerSocket(int port);
  ~MyHTTPServerSocket() override;

  // Seconds a connection may take from its start, or from its last answer, to the next request.
  int ClientTimeOut = 10;
  // Milliseconds a connection may take from its start, or from its last answer, to the end of the
  // next request's head.
  int HeadTimeOutMs = 3000;
  // Index file names tried, in order, for a path ending in "/".
  QStringList IndexFiles;

  int Port() const { return isListening() ? int(serverPort()) : port_; }
  void SetPort(int port) { port_ = port; }
  // The address to listen on; every address of the machine unless set.
  void SetListenAddress(const QHostAddress& address) { address_ = address; }

  // Starts listening on Port(); false (and an "Error Num" log line) when the port cannot be opened.
  bool Listen();
  void StopListening();

  void AddURL(const QByteArray& path, MyHTTPServerRequestHandler* handler);
  // Serves a file, or a folder and what lies below it, from disk under `path` (HTTPFolderServer).
  void AddURL(const QByteArray& path, const QFileInfo& folder);
  void RemoveURL(const QByteArray& path);
  // Fills the context's response for the (decoded) path; any exception becomes the 500 answer.
  void ForwardContext(const QByteArray& path, MyHTTPServerRequestContext& context);

  // Stops listening and closes every open connection.
  void Close();
  int SocketCount() const { return int(connections_.size()); }
  const QList<MyHTTPServerClientHandler*>& ActiveConnections() const { return connections_; }

  // Host names besides IP literals and "localhost" under which requests may name the server.
  void AllowHostName(const QString& name) { hostNames_.append(name); }
  const QStringList& AllowedHostNames() const { return hostNames_; }

  // Whether a peer at `address` may connect (this machine's networks); the interface list is read
  // again once before a peer is refused, so an address the machine took since is served.
  bool PeerAllowed(const QHostAddress& address);

  // A handler's connection has ended; it leaves the active list.
  void ConnectionEnded(MyHTTPServerClientHandler* handler);

 protected:
  void incomingConnection(qintptr socketDescriptor) override;

 private:
  // What a URL table key leads to: a handler, or a file or folder on disk.
  struct URLEntry {
    MyHTTPServerRequestHandler* handler = nullptr;
    QString folder;  // absolute path; used when there is no handler
  };
  // Whether the connection just started for `newcomer` may stay; may close another to make room.
  bool Admit(MyHTTPServerClientHandler* newcomer);
  // Connections still waiting for or being given an answer, of one host or (null) of all.
  QList<MyHTTPServerClientHandler*> Serving(const QHostAddress* peer) const;
  // Path matching: the entry of the key that matches, and the rest of the path below it; null when
  // none does.
  const URLEntry* Match(const QByteArray& path, QByteArray* remainder) const;
  void Event_Error(int code);

  int port_ = 80;
  QHostAddress address_ = QHostAddress::Any;
  QHash<QByteArray, URLEntry> urls_;  // keys lower-cased
  QList<MyHTTPServerClientHandler*> connections_;
  QStringList hostNames_;
  QList<QNetworkAddressEntry> interfaces_;
};
