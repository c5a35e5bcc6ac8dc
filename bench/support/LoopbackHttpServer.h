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

  // A loopback port where nothing listens: a connection there is refused at once.
  static quint16 ClosedPort();

 private:
  void Accept();
  void Answer(int connection);

  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stop_;
  QMap<QByteArray, Reply> replies_;
  QMap<QByteArray, int> hits_;
  std::thread acceptor_;
  std::vector<std::thread> answering_;
};
