/*
 * Answers HTTP requests on a loopback socket from canned replies held by path. The constructor
 * binds, listens and starts one thread that accepts; each accepted connection gets a further
 * thread that reads the request head, notes the hit, waits out the reply's delay and sends. The
 * reply and hit tables are shared between those threads and the callers under one mutex, while the
 * stop flag and the count of body bytes are atomics. Destruction raises the flag, wakes delayed
 * answers and joins the acceptor before the answering threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

// A socket bound to 127.0.0.1 at a port the system picks; its port through `port`.
int BindLoopback(quint16& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The zeroed address leaves the port at 0, which asks bind for a free one; getsockname then
  // tells which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// The request's head, read until its blank line (or the client stops sending).
QByteArray ReadHead(int connection) {
  QByteArray head;
  char buffer[4096];
  // Two bounds keep a bad client from holding the thread: 64 KiB of head, and 5 seconds of silence
  // per poll. What has arrived by then is returned as it is.
  while (!head.contains("\r\n\r\n") && head.size() < (64 << 10)) {
    pollfd wait{connection, POLLIN, 0};
    if (::poll(&wait, 1, 5000) <= 0) break;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, got);
  }
  return head;
}

// The bytes sent; fewer than asked when the client went.
qint64 SendAll(int connection, const char* bytes, qint64 size) {
  qint64 sent = 0;
  while (sent < size) {
    // Without MSG_NOSIGNAL, a client that has closed its end would raise SIGPIPE and end the whole
    // benchmark.
    const ssize_t n = ::send(connection, bytes + sent, size_t(size - sent), MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += n;
  }
  return sent;
}

qint64 SendAll(int connection, const QByteArray& bytes) { return SendAll(connection, bytes.constData(), bytes.size()); }

// `count` filler bytes, or until the client goes; the bytes sent.
qint64 SendFiller(int connection, qint64 count) {
  // One shared block serves every flood, so its size costs no memory: 150000 bytes go out as
  // 65536, 65536 and 18928.
  static const QByteArray chunk(64 << 10, 'x');
  qint64 sent = 0;
  while (sent < count) {
    const qint64 part = std::min<qint64>(chunk.size(), count - sent);
    const qint64 n = SendAll(connection, chunk.constData(), part);
    sent += n;
    if (n < part) break;
  }
  return sent;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  quint16 port = 0;
  listener_ = BindLoopback(port);
  if (listener_ < 0 || ::listen(listener_, 64) != 0) return;
  // Set only once listen has succeeded, since Ready() judges by the port.
  port_ = port;
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // The flag changes under the mutex so that an answer about to wait cannot miss the
    // notification between its check and its sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  // The acceptor is the one that adds to answering_, so the list is final once it has ended. The
  // joins run without the mutex, which the answering threads still need.
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& thread : answering_) thread.join();
  if (listener_ >= 0) ::close(listener_);
}

QString LoopbackHttpServer::HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
QString LoopbackHttpServer::BaseUrl() const { return QStringLiteral("http://") + HostAndPort(); }

void LoopbackHttpServer::SetReply(const QByteArray& path, const Reply& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = reply;
}

int LoopbackHttpServer::Hits(const QByteArray& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_.value(path);
}

quint16 LoopbackHttpServer::ClosedPort() {
  // Bound but never listening: the port stays taken by this process, so no one else listens there.
  static quint16 port = 0;
  static const int held = BindLoopback(port);
  return held >= 0 ? port : 0;
}

void LoopbackHttpServer::Accept() {
  while (!stopping_) {
    pollfd wait{listener_, POLLIN, 0};
    // The 50 ms limit lets the loop look at stopping_ again when no client comes.
    if (::poll(&wait, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    answering_.emplace_back([this, connection] { Answer(connection); });
  }
}

void LoopbackHttpServer::Answer(int connection) {
  const QByteArray head = ReadHead(connection);
  // "GET /feed?x=1 HTTP/1.1" gives "/feed" after the query is cut; a line without a second word
  // gives an empty path.
  QByteArray path = head.left(head.indexOf("\r\n")).split(' ').value(1);
  path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
  Reply reply;
  bool found = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    ++hits_[path];
    found = replies_.contains(path);
    // A copy, because the wait below releases the mutex and SetReply may replace the entry
    // meanwhile.
    if (found) reply = replies_.value(path);
    // A slow server: the wait ends early only when the benchmark ends.
    if (reply.delayMs > 0)
      stop_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return bool(stopping_); });
  }
  if (!stopping_) {
    const QByteArray status = !found ? "404 Not Found" : QByteArray::number(reply.status) + " Answer";
    const QByteArray length =
        reply.noContentLength ? QByteArray() : "\r\nContent-Length: " + QByteArray::number(reply.body.size());
    const QByteArray head =
        "HTTP/1.1 " + status + "\r\nContent-Type: " + reply.contentType + length + "\r\nConnection: close\r\n\r\n";
    if (SendAll(connection, head) == head.size()) {
      const qint64 body = SendAll(connection, reply.body);
      bodyBytesSent_ += body;
      if (body == reply.body.size() && reply.floodBytes > 0) bodyBytesSent_ += SendFiller(connection, reply.floodBytes);
    }
  }
  ::shutdown(connection, SHUT_RDWR);
  ::close(connection);
}
