/*
 * Serves canned HTTP replies on a loopback port from a thread of its own. Start creates the
 * thread, moves a worker to it and waits until that worker has tried to listen. The worker gathers
 * a request's head, logs it and picks the route under the shared mutex, then replies from a timer:
 * in one go, byte by byte or followed by filler. Tests steer and query it through state that both
 * sides reach by a shared pointer and lock for each access.
 */
#include "support/FixtureHttpServer.h"

#include <zlib.h>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace {

// A flood writes this much at a time, and asks for a send buffer of this size.
constexpr qint64 kFloodPiece = 64 * 1024;

QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Lives on the server's thread: accepts connections and answers each request once.
class Worker : public QObject {
 public:
  explicit Worker(std::shared_ptr<FixtureHttpServer::Shared> shared) : shared_(std::move(shared)) {}

  // Must run on the worker's own thread, so that the listening socket and its connections belong
  // to that thread's event loop. Returns 0 on failure, which Start reports as false.
  quint16 Listen() {
    server_ = new QTcpServer(this);
    if (!server_->listen(QHostAddress::LocalHost, 0)) return 0;
    connect(server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    return server_->serverPort();
  }

 private:
  void Accept(QTcpSocket* socket) {
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A head may arrive in several reads, so what has come so far is kept on the socket until the
    // blank line shows up. The answered mark is set before the reply, as later bytes, such as a
    // request body, would otherwise start a second one.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      if (socket->property("answered").toBool()) return;
      QByteArray head = socket->property("head").toByteArray() + socket->readAll();
      socket->setProperty("head", head);
      const qsizetype end = head.indexOf("\r\n\r\n");
      if (end < 0) return;
      socket->setProperty("answered", true);
      Answer(socket, head.left(end));
    });
  }

  void Answer(QTcpSocket* socket, const QByteArray& head) {
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString target = requestLine.size() >= 2 ? QString::fromUtf8(requestLine[1]) : QString();
    const QUrl url(target);
    const QString path = url.path();
    FixtureHttpServer::Route route{404, "no route"};
    FixtureHttpServer::Responder responder;
    {
      // The route and responder are copied out under the lock and used after it. The mutex is not
      // recursive, so a responder called inside this block would deadlock as soon as it used Hits
      // or SetRoute.
      QMutexLocker lock(&shared_->mutex);
      shared_->requests.append(head);
      shared_->hits[path] += 1;
      route = shared_->routes.value(MatchingRouteKey(url), route);
      responder = shared_->responders.value(path);
    }
    if (responder) route = responder(requestLine.size() >= 2 ? requestLine[1] : QByteArray());
    QPointer<QTcpSocket> guard(socket);
    // The timer is bound to the socket: when the client leaves during the delay and the socket is
    // deleted, the reply is dropped. Waiting this way leaves the thread free to serve other
    // connections.
    QTimer::singleShot(route.delayMs, socket, [guard, route, shared = shared_] {
      if (!guard) return;
      QByteArray body = route.gzip ? FixtureHttpServer::Gzip(route.body) : route.body;
      // Taken after compression and before the cut, so a truncated reply promises more than it
      // sends: a plain 25-byte body with truncateAt 10 announces 25 and delivers 10.
      const qsizetype announced = body.size();
      if (route.truncateAt >= 0) body.truncate(route.truncateAt);
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + ReasonPhrase(route.status) +
                         "\r\nContent-Type: " + route.contentType;
      for (const auto& [name, value] : route.headers) reply += "\r\n" + name + ": " + value;
      if (!route.noContentLength) reply += "\r\nContent-Length: " + QByteArray::number(announced);
      reply += "\r\nConnection: close\r\n\r\n";
      if (route.dripMs > 0) return Drip(guard, reply, body, route.dripMs);
      guard->write(reply + body);
      if (route.floodBytes > 0) return Flood(guard, route.floodBytes, shared);
      guard->disconnectFromHost();
    });
  }

  // The head at once, then one body byte per tick; ends with the body or when the client leaves.
  static void Drip(QPointer<QTcpSocket> socket, const QByteArray& head, const QByteArray& body, int everyMs) {
    socket->write(head);
    auto* timer = new QTimer(socket);
    // Shared because the timer's lambda cannot change its own copies. A three-byte body at 50 ms
    // goes out at 50, 100 and 150 ms, and the tick at 200 ms closes the connection.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState || *sent >= body.size()) {
        timer->stop();
        if (socket) socket->disconnectFromHost();
        return;
      }
      socket->write(body.mid((*sent)++, 1));
    });
    timer->start(everyMs);
  }

  // Filler in pieces as the client takes them, up to `total` bytes or until the client leaves.
  static void Flood(QPointer<QTcpSocket> socket, qint64 total,
                    const std::shared_ptr<FixtureHttpServer::Shared>& shared) {
    static constexpr qint64 kPiece = kFloodPiece;
    // A small send buffer keeps what is counted as sent close to what the client has read.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(kPiece));
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [shared](qint64 written) {
      QMutexLocker lock(&shared->mutex);
      shared->floodSent += written;
    });
    auto left = std::make_shared<qint64>(total);
    auto more = [socket, left] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
      if (*left <= 0) {
        socket->disconnectFromHost();
        return;
      }
      // Refills only when at most one piece is still queued, which keeps memory small however
      // large the total: 64 KiB waiting plus a new piece makes 128 KiB. The bytesWritten signal
      // calls this again as the queue drains.
      if (socket->bytesToWrite() > kPiece) return;
      const qint64 piece = std::min(kPiece, *left);
      *left -= piece;
      socket->write(QByteArray(qsizetype(piece), 'x'));
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
  }

  // A route "path?key=value&..." matches a request for that path whose query has those values,
  // and wins over the route of the path alone. The caller holds the mutex.
  QString MatchingRouteKey(const QUrl& url) const {
    // Extra query values in the request do not matter: the key "/xml/index.xml?tuning_id=102" also
    // matches "/xml/index.xml?a=1&tuning_id=102". Should several such keys match, the hash's
    // unspecified order decides.
    const QUrlQuery query(url);
    for (auto it = shared_->routes.constBegin(); it != shared_->routes.constEnd(); ++it) {
      const qsizetype mark = it.key().indexOf(u'?');
      if (mark < 0 || it.key().left(mark) != url.path()) continue;
      bool all = true;
      for (const auto& [key, value] : QUrlQuery(it.key().mid(mark + 1)).queryItems()) {
        all = all && query.hasQueryItem(key) && query.queryItemValue(key) == value;
      }
      if (all) return it.key();
    }
    return url.path();
  }

  std::shared_ptr<FixtureHttpServer::Shared> shared_;
  QTcpServer* server_ = nullptr;
};

}  // namespace

QByteArray FixtureHttpServer::Gzip(const QByteArray& data) {
  z_stream stream{};
  // 15 + 16: a gzip header and trailer around the deflate data.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH can
  // complete; any result but Z_STREAM_END yields an empty array.
  QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.truncate(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : QByteArray();
}

FixtureHttpServer::FixtureHttpServer() : shared_(std::make_shared<Shared>()) {}

FixtureHttpServer::~FixtureHttpServer() {
  if (!thread_) return;
  thread_->quit();
  thread_->wait();
  delete thread_;
}

bool FixtureHttpServer::Start() {
  // A second call starts nothing and repeats the first call's result.
  if (thread_) return port_ != 0;
  thread_ = new QThread;
  auto* worker = new Worker(shared_);
  worker->moveToThread(thread_);
  // The worker, its sockets and their pending replies go with the thread.
  QObject::connect(thread_, &QThread::finished, worker, &QObject::deleteLater);
  worker_ = worker;
  thread_->start();
  // Blocks until Listen has run on the new thread, so port_ is written before it is read here. The
  // thread must already be started, or the call would never return.
  QMetaObject::invokeMethod(
      worker, [this, worker] { port_ = worker->Listen(); }, Qt::BlockingQueuedConnection);
  return port_ != 0;
}

QString FixtureHttpServer::HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
QString FixtureHttpServer::BaseUrl() const { return QStringLiteral("http://") + HostAndPort(); }

// Replaces an earlier route of the same key; a reply already waiting out its delay keeps the route
// it was given.
void FixtureHttpServer::SetRoute(const QString& path, const Route& route) {
  QMutexLocker lock(&shared_->mutex);
  shared_->routes.insert(path, route);
}

void FixtureHttpServer::ClearRoutes() {
  QMutexLocker lock(&shared_->mutex);
  shared_->routes.clear();
}

// Looked up by the path alone, so a key with a query would never match.
void FixtureHttpServer::SetResponder(const QString& path, Responder responder) {
  QMutexLocker lock(&shared_->mutex);
  shared_->responders.insert(path, std::move(responder));
}

int FixtureHttpServer::Hits(const QString& path) const {
  QMutexLocker lock(&shared_->mutex);
  return shared_->hits.value(path);
}

qint64 FixtureHttpServer::FloodSent() const {
  QMutexLocker lock(&shared_->mutex);
  return shared_->floodSent;
}

qint64 FixtureHttpServer::MostHeldBetweenTheEnds() {
  // "min default max" of the receive buffer; without the file, the common default maximum.
  qint64 receiveMax = 6 << 20;
  QFile limits(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"));
  if (limits.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> fields = limits.readAll().simplified().split(' ');
    bool ok = false;
    // For "4096 131072 6291456" this yields 6291456; a line without exactly three fields keeps the
    // fallback.
    const qint64 max = fields.size() == 3 ? fields[2].toLongLong(&ok) : 0;
    if (ok && max > 0) receiveMax = max;
  }
  // The kernel doubles a socket buffer it is asked for, for its own bookkeeping.
  return receiveMax + 2 * kFloodPiece;
}

QList<QByteArray> FixtureHttpServer::Requests() const {
  QMutexLocker lock(&shared_->mutex);
  return shared_->requests;
}
