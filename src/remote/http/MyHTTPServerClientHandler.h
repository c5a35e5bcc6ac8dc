#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <memory>

#include "remote/http/HTTPRequestFramer.h"

class MyHTTPServerRequestContext;
class MyHTTPServerSocket;
struct HTTPFrame;

// Serves one connection of the web server: gathers its bytes into requests, fills a request
// context for each, lets the server dispatch it and writes the answer in one piece. After the
// last buffered request is answered the connection is closed; the server stops sending first and
// reads (and drops) what the peer still sends until it closes too, so that the peer always gets
// the answer, even one that refuses a request it has not finished sending.
//
// A connection that takes longer than the server's HeadTimeOutMs to bring its next request's head,
// or longer than its ClientTimeOut to bring the whole request (or to close after its answer), is cut
// off; while more than kMaxUnsentBytes of answers wait to go out, no further request is read.
class MyHTTPServerClientHandler : public QTcpSocket {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxUnsentBytes = 256 * 1024;

  explicit MyHTTPServerClientHandler(QObject* parent = nullptr);
  ~MyHTTPServerClientHandler() override;

  // Takes over an accepted connection; false (the connection closed unanswered) when the peer is
  // not one the server answers.
  bool Start(qintptr socketDescriptor);
  // Closes the connection at once.
  void Close();

  qint64 Identifier() const { return uid; }
  // Whether the last answer is written and the connection only waits for the peer to close.
  bool Finishing() const { return finishing_; }
  // Whether the head of the request awaited now has arrived whole (only its body is missing).
  bool HeadComplete() const { return headComplete_; }
  // Milliseconds since the connection started or last answered: how long it has waited for a request.
  qint64 WaitingMs() const { return waiting_.elapsed(); }

  QPointer<MyHTTPServerSocket> Parent;
  const qint64 uid;
  std::unique_ptr<MyHTTPServerRequestContext> Context;

 private:
  void Event_DataAvailable();
  // Reads what the framer has room for; true when anything was read.
  bool Gather();
  void AwaitRequest();
  void Answer(const HTTPFrame& frame);
  void AnswerError(int status);
  void Send(bool headersOnly);
  void FinishAnswering();
  void HalfClose();
  void Ended();
  void Log(int level, const QByteArray& text) const;

  static std::atomic<qint64> Lastuid;
  HTTPRequestFramer framer_;
  QTimer timeout_;
  QTimer headTimeout_;
  QElapsedTimer waiting_;
  bool headComplete_ = false;
  bool fresh_ = true;       // bytes arrived since the last pass that needed more
  bool finishing_ = false;  // the last answer is written; waiting for it to go and the peer to close
  bool halfClosed_ = false;
  bool ended_ = false;
};
