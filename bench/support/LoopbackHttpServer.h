#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for benchmarks of the program's web reads: each path answers
// one fixed reply, after a delay when asked (a slow server), from threads of its own, so the
// program's event loop is all that the benchmark watches. A path without a reply answers 404.
class LoopbackHttpServer {
 public:
  struct Reply {
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    int delayMs = 0;  // waits this long before answering
    int status = 200;
    bool noContentLength = false;  // announce no length: the body ends when the connection closes
    qint64 floodBytes = 0;         // > 0: this many filler bytes follow the body (announce no length with it)
  };

  LoopbackHttpServer();  // listens at a free port
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool Ready() const { return port_ != 0; }
  // "127.0.0.1:PORT", and "http://127.0.0.1:PORT".
  QString HostAndPort() const;
  QString BaseUrl() const;
  // The reply to requests whose path (without the query) is `path`.
  void SetReply(const QByteArray& path, const Reply& reply);
  int Hits(const QByteArray& path) const;
  // The body bytes handed to the system for sending, every reply together (what a client that
  // stopped reading left unread included).
  qint64 BodyBytesSent() const { return bodyBytesSent_; }

  // A loopback port where nothing listens: a connection there is refused at once.
  static quint16 ClosedPort();

 private:
  void Accept();
  void Answer(int connection);

  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<qint64> bodyBytesSent_{0};
  mutable std::mutex mutex_;
  std::condition_variable stop_;
  QMap<QByteArray, Reply> replies_;
  QMap<QByteArray, int> hits_;
  std::thread acceptor_;
  std::vector<std::thread> answering_;
};
