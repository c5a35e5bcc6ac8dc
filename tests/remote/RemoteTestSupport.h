#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerRequestHandler.h"
#include "remote/http/MyHTTPServerSocket.h"
#include "support/TestEnvironment.h"

namespace RemoteTest {

// Sends every log entry (all levels) to a list instead of a file or the system log.
struct LogCapture {
  LogCapture() {
    saved = MyHTTPServerLogModule::BuildStage;
    MyHTTPServerLogModule::CloseDebugLog();
    MyHTTPServerLogModule::BuildStage = 0;
    MyHTTPServerLogModule::SystemLog = [this](const QByteArray& entry) { entries.append(entry); };
  }
  ~LogCapture() {
    MyHTTPServerLogModule::CloseDebugLog();
    MyHTTPServerLogModule::SystemLog = nullptr;
    MyHTTPServerLogModule::BuildStage = saved;
  }
  bool Contains(const QByteArray& text) const {
    for (const QByteArray& entry : entries) {
      if (entry.contains(text)) return true;
    }
    return false;
  }
  QList<QByteArray> entries;
  int saved = 3;
};

// A handler that runs a function.
struct FunctionHandler : MyHTTPServerRequestHandler {
  explicit FunctionHandler(std::function<void(MyHTTPServerRequestContext&)> f) : body(std::move(f)) {}
  void HandleRequest(MyHTTPServerRequestContext& context) override {
    ++calls;
    body(context);
  }
  std::function<void(MyHTTPServerRequestContext&)> body;
  int calls = 0;
};

// A server on 127.0.0.1 at a free port.
inline std::unique_ptr<MyHTTPServerSocket> LocalServer() {
  auto server = std::make_unique<MyHTTPServerSocket>(0);
  server->SetListenAddress(QHostAddress::LocalHost);
  return server;
}

// A client connection to the server; Exchange sends bytes and collects everything until the
// server closes (or the time runs out).
struct Client {
  // From loopback host 127.0.0.`fromHost`: the server limits the connections of each host.
  explicit Client(quint16 port, int fromHost = 1) {
    socket.bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(fromHost)));
    socket.connectToHost(QHostAddress::LocalHost, port);
  }
  bool Connected(int timeoutMs = 3000) {
    return TestEnvironment::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs);
  }
  bool Closed(int timeoutMs = 5000) {
    return TestEnvironment::WaitUntil(
        [&] {
          received += socket.readAll();
          return socket.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
  }
  QByteArray Exchange(const QByteArray& request, int timeoutMs = 5000) {
    if (!Connected()) return "<no connection>";
    socket.write(request);
    Closed(timeoutMs);
    received += socket.readAll();
    return received;
  }
  QTcpSocket socket;
  QByteArray received;
};

inline QByteArray Get(const QByteArray& path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }
// A GET as the remote's own page sends it from a browser (keys are taken only from such requests).
inline QByteArray FromThePage(const QByteArray& path) {
  return "GET " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nSec-Fetch-Site: same-origin\r\nReferer: http://127.0.0.1/\r\n\r\n";
}

// The status code of a response ("HTTP/1.1 200 OK" -> 200); 0 when there is none.
inline int StatusOf(const QByteArray& response) {
  if (!response.startsWith("HTTP/1.1 ")) return 0;
  return response.mid(9, 3).toInt();
}
inline QByteArray BodyOf(const QByteArray& response) {
  const qsizetype at = response.indexOf("\r\n\r\n");
  return at < 0 ? QByteArray() : response.mid(at + 4);
}

}  // namespace RemoteTest
