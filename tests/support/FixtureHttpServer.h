#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;

// A small HTTP server on 127.0.0.1 for tests of the program's web reads (station feeds, artwork,
// radio lists, the update check). It runs on a thread of its own, so a caller that blocks its
// thread while it waits for the reply is still answered.
//
//   FixtureHttpServer server;
//   ASSERT_TRUE(server.Start());
//   server.SetRoute("/now_playing.xml", {.body = xml});                 // 200 with that body
//   server.SetRoute("/slow", {.body = xml, .delayMs = 3000});           // answers after 3 s
//   server.SetRoute("/cut", {.body = xml, .truncateAt = 10});           // announces the whole
//                                                                       // length, sends 10 bytes, closes
//   server.SetRoute("/gone", {.status = 404, .body = "not here"});
//   server.SetRoute("/list", {.body = xml, .headers = {{"Content-Encoding", "gzip"}}, .gzip = true});
//   server.SetRoute("/open", {.body = xml, .noContentLength = true});  // ends when the connection does
//   server.SetRoute("/drip", {.body = xml, .dripMs = 50});             // one body byte every 50 ms
//   server.SetRoute("/flood", {.floodBytes = 64 << 20});               // 64 MiB of filler after the body,
//                                                                       // no length, until the client hangs up
//   ServiceAddresses::SomeHost = server.HostAndPort();                 // "127.0.0.1:PORT"
//   ... EXPECT_EQ(server.Hits("/now_playing.xml"), 1);
//
//   server.SetRoute("/xml/index.xml?tuning_id=102", {.body = level});  // only with that query value
//
// A path without a route answers 404. Routes match the request's path without its query (a route
// that names query values matches only requests that carry them, before the path's own route); the
// whole request line and headers of every request are kept (Requests()). Each reply goes out as
// one buffer and the connection is closed after it.
class FixtureHttpServer {
 public:
  struct Route {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    int delayMs = 0;                               // wait this long before answering
    int truncateAt = -1;                           // >= 0: send only this many body bytes, then close
    QList<QPair<QByteArray, QByteArray>> headers;  // sent after Content-Type, in this order
    bool gzip = false;             // the body goes out gzip-compressed (add the Content-Encoding header yourself)
    bool noContentLength = false;  // announce no length: the body ends when the connection closes
    int dripMs = 0;                // > 0: the headers at once, then the body one byte per this many milliseconds
    qint64 floodBytes = 0;         // > 0: this many filler bytes follow the body (announce no length with it)
  };

  // The gzip file form of `data` (what a server sends with "Content-Encoding: gzip").
  static QByteArray Gzip(const QByteArray& data);

  FixtureHttpServer();
  ~FixtureHttpServer();

  // Listens on 127.0.0.1 at a free port; false when it cannot.
  bool Start();
  quint16 Port() const { return port_; }
  // "127.0.0.1:PORT", and "http://127.0.0.1:PORT" for whole addresses.
  QString HostAndPort() const;
  QString BaseUrl() const;

  void SetRoute(const QString& path, const Route& route);
  void ClearRoutes();

  // A route answered by code: called on the server's thread with the request's target (path and
  // query exactly as sent) for every request of `path`, before any fixed route of it. It must be
  // safe to call from that thread.
  using Responder = std::function<Route(const QByteArray& target)>;
  void SetResponder(const QString& path, Responder responder);

  // How many requests asked for `path`; every request's head (request line and headers) in order.
  int Hits(const QString& path) const;
  // The bytes of flood replies the system has taken to send so far (their heads included): what
  // clients read, give or take what the two ends' socket buffers hold.
  qint64 FloodSent() const;
  // The most a flood can have handed the system beyond what the client read: the receiving socket's
  // largest buffer (the kernel grows it to this on its own) and the flood's small send buffer. A
  // bound on FloodSent() that leaves this out holds on one machine and fails on the next.
  static qint64 MostHeldBetweenTheEnds();
  QList<QByteArray> Requests() const;

  // For the server's thread.
  struct Shared {
    mutable QMutex mutex;
    QHash<QString, Route> routes;
    QList<QByteArray> requests;
    QHash<QString, int> hits;
    QHash<QString, Responder> responders;
    qint64 floodSent = 0;
  };

 private:
  std::shared_ptr<Shared> shared_;
  QThread* thread_ = nullptr;
  QObject* worker_ = nullptr;
  quint16 port_ = 0;
};
