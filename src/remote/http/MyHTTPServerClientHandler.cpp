#include "remote/http/MyHTTPServerClientHandler.h"

#include <sys/socket.h>
#include <stdexcept>
#include <utility>

#include "remote/http/HTTPAccessPolicy.h"
#include "remote/http/HTTPMessage.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"
#include "remote/http/MyHTTPServerSocket.h"

std::atomic<qint64> MyHTTPServerClientHandler::Lastuid{0};

namespace {

// What a request's method is answered with before anything is looked up: 0 for those the server
// serves (GET, HEAD, POST, of old in any letter case), 405 for the other methods HTTP defines, 501
// for a method it does not know, 400 for a method that is no token at all.
int MethodRefusal(const QByteArray& method) {
  if (!HTTPMessage::IsToken(method)) return 400;
  const QByteArray upper = method.toUpper();
  if (upper == "GET" || upper == "HEAD" || upper == "POST") return 0;
  for (const char* defined : {"PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "CONNECT"}) {
    if (upper == defined) return 405;
  }
  return 501;
}

}  // namespace

MyHTTPServerClientHandler::MyHTTPServerClientHandler(QObject* parent) : QTcpSocket(parent), uid(++Lastuid) {
  using namespace MyHTTPServerLogModule;
  Log(kDebug, "Constuct");
  timeout_.setSingleShot(true);
  connect(&timeout_, &QTimer::timeout, this, &MyHTTPServerClientHandler::Close);
  headTimeout_.setSingleShot(true);
  connect(&headTimeout_, &QTimer::timeout, this, [this] {
    Log(kDebug, "No whole request head in time");
    Close();
  });
  waiting_.start();
  connect(this, &QTcpSocket::readyRead, this, &MyHTTPServerClientHandler::Event_DataAvailable);
  connect(this, &QTcpSocket::bytesWritten, this, [this] {
    if (finishing_) {
      if (bytesToWrite() == 0) HalfClose();
    } else if (bytesToWrite() < kMaxUnsentBytes) {
      Event_DataAvailable();
    }
  });
  connect(this, &QTcpSocket::disconnected, this, &MyHTTPServerClientHandler::Ended);
  connect(this, &QTcpSocket::errorOccurred, this, [this] { Close(); });
}

MyHTTPServerClientHandler::~MyHTTPServerClientHandler() {
  using namespace MyHTTPServerLogModule;
  Parent = nullptr;
  Log(kDebug, "Destruct");
}

void MyHTTPServerClientHandler::Log(int level, const QByteArray& text) const {
  using namespace MyHTTPServerLogModule;
  LogMsg(level, "HTTPServClientHandle(" + QByteArray::number(uid) + "): " + text);
}

bool MyHTTPServerClientHandler::Start(qintptr socketDescriptor) {
  if (!setSocketDescriptor(socketDescriptor) || !Parent || !Parent->PeerAllowed(peerAddress())) {
    abort();
    return false;
  }
  // Answers go out as soon as they are written, not after the peer acknowledges the last packet.
  setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // Qt stops taking bytes from the network once this much is unread, so a peer that sends faster
  // than requests are answered is held back by TCP rather than filling memory.
  setReadBufferSize(HTTPRequestFramer::kMaxRequestBytes);
  AwaitRequest();
  return true;
}

// From the start and after each answer: the next request's head is due within the server's times.
void MyHTTPServerClientHandler::AwaitRequest() {
  if (!Parent) return;
  timeout_.start(Parent->ClientTimeOut * 1000);
  headTimeout_.start(Parent->HeadTimeOutMs);
  headComplete_ = false;
  waiting_.restart();
}

void MyHTTPServerClientHandler::Close() {
  if (ended_) return;
  abort();
  Ended();
}

void MyHTTPServerClientHandler::Ended() {
  if (std::exchange(ended_, true)) return;
  timeout_.stop();
  headTimeout_.stop();
  if (Parent) Parent->ConnectionEnded(this);
  Parent = nullptr;
  deleteLater();
}

bool MyHTTPServerClientHandler::Gather() {
  const qint64 room = framer_.Room();
  if (room <= 0 || bytesAvailable() <= 0) return false;
  framer_.Feed(read(room));
  return true;
}

void MyHTTPServerClientHandler::Event_DataAvailable() {
  using namespace MyHTTPServerLogModule;
  if (ended_) return;
  if (finishing_) {
    read(bytesAvailable());  // after the last answer, what the peer still sends is dropped
    return;
  }
  try {
    if (Gather()) fresh_ = true;
    while (fresh_ && !finishing_ && !ended_) {
      if (bytesToWrite() >= kMaxUnsentBytes) return;  // resumed when the answers have gone out
      const HTTPFrame frame = framer_.Next();
      Log(kNotice, "Data Available [" + QByteArray::number(frame.buffered) + " totallen] " +
                       QByteArray::number(frame.headLength) + " headerlen");
      if (frame.kind == HTTPFrame::kError) {
        AnswerError(frame.status);
        return;
      }
      if (frame.kind == HTTPFrame::kNeedMore) {
        if (frame.waitingForBody) {
          Log(kDebug, "Missing Data Resetting goto START");
          headComplete_ = true;
          headTimeout_.stop();
        }
        fresh_ = Gather();
        continue;
      }
      Answer(frame);
      if (finishing_) return;
      Gather();
      if (framer_.Buffered() > 0) {
        Log(kDebug, "More DataAvaible - Start Over " + QByteArray::number(framer_.Buffered()));
        continue;
      }
      FinishAnswering();
    }
  } catch (...) {
    // A fault in one exchange ends that connection only.
    Close();
  }
}

void MyHTTPServerClientHandler::Answer(const HTTPFrame& frame) {
  using namespace MyHTTPServerLogModule;
  Context = std::make_unique<MyHTTPServerRequestContext>();
  MyHTTPServerRequestContext& context = *Context;
  context.LoadRequestParameters(frame.head);
  Log(kDebug, frame.announcedLength ? "Recived Request, " + QByteArray::number(frame.consumed) + " len"
                                    : QByteArray("Recived Request, No Length"));
  const std::optional<HTTPMessage::RequestLine> line = HTTPMessage::ParseRequestLine(frame.head);
  if (!line) {
    context.StatusCode = 400;
    context.Buffer = MyHTTPServerModule::HTTPErrorHTML(400);
    Send(false);
    return;
  }
  if (!Parent) throw std::runtime_error("server closed");
  // Where a client speaks another version, or none, how it frames what follows is not known: it is
  // answered and the connection ends.
  if (const int status = HTTPMessage::VersionRefusal(line->version); status != 0) {
    AnswerError(status);
    return;
  }
  const int refusal = MethodRefusal(line->method);
  if (refusal != 0) {
    context.StatusCode = refusal;
    context.Buffer = MyHTTPServerModule::HTTPErrorHTML(refusal);
    if (refusal == 405) context.Headers.Set("Allow", "GET, HEAD, POST");
    Send(false);
    return;
  }
  // A request without "Host" (an HTTP/1.0 client) is served; one that names the server badly is not.
  if (context.HasSentHeader("Host")) {
    const HTTPAccessPolicy::HostVerdict host =
        HTTPAccessPolicy::JudgeHost(context.SentHeader("Host"), Parent->AllowedHostNames());
    if (host != HTTPAccessPolicy::HostVerdict::kAllowed) {
      const int status = host == HTTPAccessPolicy::HostVerdict::kMalformed ? 400 : 403;
      context.StatusCode = status;
      context.Buffer = MyHTTPServerModule::HTTPErrorHTML(status);
      Send(false);
      return;
    }
  }
  QByteArray query = line->query;
  if (line->method.compare("POST", Qt::CaseInsensitive) == 0) {
    query = query.isEmpty() ? frame.body : query + '&' + frame.body;
  }
  context.LoadVariables(query);
  context.Entity = frame.body;
  const QByteArray path = MyHTTPServerModule::URLDecode(line->path);
  Log(kNotice, "Processing URL " + path);
  Parent->ForwardContext(path, context);
  Send(line->method.compare("HEAD", Qt::CaseInsensitive) == 0);
}

void MyHTTPServerClientHandler::AnswerError(int status) {
  Context = std::make_unique<MyHTTPServerRequestContext>();
  Context->StatusCode = status;
  Context->Buffer = MyHTTPServerModule::HTTPErrorHTML(status);
  Send(false);
  FinishAnswering();
}

void MyHTTPServerClientHandler::Send(bool headersOnly) {
  write(HTTPMessage::BuildResponse(*Context, headersOnly));
  AwaitRequest();
}

void MyHTTPServerClientHandler::FinishAnswering() {
  finishing_ = true;
  headTimeout_.stop();  // no further request is read; ClientTimeOut bounds the wait for the close
  flush();
  if (bytesToWrite() == 0) HalfClose();
  read(bytesAvailable());
}

// Sends our end of the connection (the peer reads the answer, then sees the close) while still
// reading, so the close never turns into a reset that could destroy the answer on its way.
void MyHTTPServerClientHandler::HalfClose() {
  if (std::exchange(halfClosed_, true) || ended_) return;
  ::shutdown(int(socketDescriptor()), SHUT_WR);
}
