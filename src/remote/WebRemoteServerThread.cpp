#include "remote/WebRemoteServerThread.h"

#include "remote/MyRequesterImage.h"
#include "remote/MyRequesterIndex.h"
#include "remote/MyRequesterInput.h"
#include "remote/http/MyHTTPServerSocket.h"

WebRemoteServerThread::WebRemoteServerThread(Setup setup) : setup_(std::move(setup)) {
  setObjectName(QStringLiteral("web remote"));
}

WebRemoteServerThread::~WebRemoteServerThread() { End(); }

void WebRemoteServerThread::Begin() {
  start();
  ready_.tryAcquire(1, kListenWaitMs);
}

void WebRemoteServerThread::End() {
  quit();  // also when the thread has not come to its event loop yet: it then leaves it at once
  wait();
}

void WebRemoteServerThread::run() {
  // Made here, so that their sockets, timers and queued calls belong to this thread; the server
  // goes before the handlers its URL table points at.
  MyRequesterIndex index;
  MyRequesterImage image(setup_.logo);
  MyRequesterInput input(setup_.handKey);
  MyHTTPServerSocket server;
  server.AddURL("/index.html", &index);
  server.AddURL("/apple-touch-iphone.jpg", &image);
  server.AddURL("/input", &input);
  server.SetPort(setup_.port);
  server.SetListenAddress(setup_.address);
  for (const QString& name : setup_.hostNames) server.AllowHostName(name);
  if (server.Listen()) port_ = server.Port();
  server_ = &server;
  ready_.release();
  exec();
  server.Close();
  server_ = nullptr;
  port_ = 0;
}
