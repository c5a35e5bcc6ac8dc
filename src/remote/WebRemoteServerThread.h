#pragma once
#include <QHostAddress>
#include <QImage>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>

class MyHTTPServerSocket;

// The web remote's server on a thread of its own. The listening socket, its connections, and the
// reading, parsing, refusing and serving of every request are made and live there, so that no
// client, however many, however slow, holds the window: only a key the user pressed crosses to the
// window's thread, through what `handKey` hands it to. Everything the pages need from the window's
// side is taken before the thread starts (the logo) or is the server's own (the page file).
class WebRemoteServerThread : public QThread {
 public:
  struct Setup {
    int port = 0;
    QHostAddress address;
    // Names besides IP literals and "localhost" under which phones may name the server.
    QStringList hostNames;
    // The touch icon's picture, taken on the window's thread.
    QImage logo;
    // Called on the server's thread with each key action of the page; must be safe there.
    std::function<void(const QString& action)> handKey;
  };

  // How long Begin waits for the server to listen; it takes a moment, but a busy machine may be slow
  // to run a new thread.
  static constexpr int kListenWaitMs = 5000;

  explicit WebRemoteServerThread(Setup setup);
  ~WebRemoteServerThread() override;

  // Starts the thread and waits until its server listens, or has failed to (logged as the server's
  // error).
  void Begin();
  // Closes the server and its connections and waits for the thread to end. What the thread does at
  // a time is bounded (a request is read in pieces and served from memory), so the wait is short.
  void End();

  // The port the server listens on; 0 when it does not (yet). Read on any thread.
  int ListeningPort() const { return port_; }
  // The server, for tests; it lives on this thread, and is null before Begin and after End.
  MyHTTPServerSocket* Server() const { return server_; }

 protected:
  void run() override;

 private:
  Setup setup_;
  QSemaphore ready_;
  std::atomic<int> port_{0};
  std::atomic<MyHTTPServerSocket*> server_{nullptr};
};
