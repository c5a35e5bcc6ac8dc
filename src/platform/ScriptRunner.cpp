#include "platform/ScriptRunner.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

#include "platform/BridgeProtocol.h"
#include "platform/FrameExchange.h"
#include "platform/PlayerChannel.h"
#include "platform/ProcessServices.h"
#include "platform/ReplyDeadline.h"
#include "platform/WorkerPools.h"

namespace ScriptRunner {

namespace {

using SocketPtr = std::unique_ptr<QLocalSocket>;
constexpr size_t kMaxIdleConnections = 4;

int& Timeout() {
  static int ms = 3000;
  return ms;
}

// Blocking runs may come from worker threads as well as the window's.
std::atomic<int>& BlockingRuns() {
  static std::atomic<int> runs{0};
  return runs;
}

bool& Stalled() {
  static bool stalled = false;
  return stalled;
}
// Until when a player started by us may still be coming up; expired when none is.
QDeadlineTimer& PlayerStartDeadline() {
  static QDeadlineTimer until;  // constructed expired
  return until;
}
// A run that finds no player while one is coming up looks again this often.
constexpr int kStartingPlayerLookMs = 25;
// How long a player may take to come up: ExpectPlayerStart's default.
constexpr int kPlayerStartMs = 10000;

// Until when a player found holding its lock without listening yet (it takes the lock before it
// reads its library) may still be coming up; expired when none is. Only the runs that wait without
// holding the window (ExecuteAsync) wait for it: a blocking run would freeze the window meanwhile.
QDeadlineTimer& FoundPlayerDeadline() {
  static QDeadlineTimer until;  // constructed expired
  return until;
}

// A run that could not connect: a player holding its lock is coming up, and is waited for within the
// normal start time, once per player (a player that never listens is not waited for again and
// again). The run's own limit grows to that time: the status poll waits for the player's first
// answer instead of calling it unresponsive while it reads a large library.
void NoteComingPlayer(QDeadlineTimer& deadline) {
  static qint64 noted = 0;  // the process id of the player last waited for
  // Only a lock that names its holder counts (1 stands for a holder whose id could not be read).
  const qint64 pid = ProcessServices::PlayerProcessId();
  if (pid > 1 && pid != noted) {
    noted = pid;
    FoundPlayerDeadline().setRemainingTime(kPlayerStartMs);
  }
  if (pid <= 1) FoundPlayerDeadline() = QDeadlineTimer();
  if (!FoundPlayerDeadline().hasExpired() && deadline.deadlineNSecs() < FoundPlayerDeadline().deadlineNSecs())
    deadline = FoundPlayerDeadline();
}

// How long to wait before looking for a coming player again: 0 when no player is coming or the
// run has no time left, so the run gives up. `waitsForFound`: a player found coming up counts.
int StartingPlayerPause(const QDeadlineTimer& deadline, bool waitsForFound = false) {
  const bool coming = !PlayerStartDeadline().hasExpired() || (waitsForFound && !FoundPlayerDeadline().hasExpired());
  if (!coming || deadline.hasExpired()) return 0;
  return int(std::min<qint64>(kStartingPlayerLookMs, std::max<qint64>(1, deadline.remainingTime())));
}

Fake& CurrentFake() {
  static Fake fake;
  return fake;
}
// Connected sockets waiting for their next run. One request is in flight per connection at a
// time, so a run takes a socket out of here and puts it back when its answer is complete.
std::vector<SocketPtr>& Idle() {
  static std::vector<SocketPtr> sockets;
  return sockets;
}

SocketPtr TakeIdle() {
  auto& idle = Idle();
  while (!idle.empty()) {
    SocketPtr socket = std::move(idle.back());
    idle.pop_back();
    if (socket->state() == QLocalSocket::ConnectedState && socket->bytesAvailable() == 0) return socket;
  }
  return nullptr;
}

void GiveBack(SocketPtr socket) {
  if (Idle().size() < kMaxIdleConnections && socket->state() == QLocalSocket::ConnectedState) {
    Idle().push_back(std::move(socket));
  }
}

// The operation's name from its script file, or empty when the file is not there to be run. The
// files come with the program and stay, so each is looked for on the disk once: the status poll
// runs every second, and a look on every run would cost it a system call. A missing file is looked
// for again on the next run.
QString OperationOf(const QString& scriptFile) {
  static QHash<QString, QString> found;
  if (scriptFile.isEmpty()) return QString();
  if (const auto it = found.constFind(scriptFile); it != found.cend()) return *it;
  const QFileInfo file(scriptFile);
  if (!file.isFile()) return QString();
  return *found.insert(scriptFile, file.completeBaseName());
}

// We only talk to a player that runs as our own user.
bool TrustedServer(const QLocalSocket& socket) { return PlayerChannel::PeerIsOwnUser(socket.socketDescriptor()); }

// The player itself may say that its reply was longer than we take.
bool SaidTooLong(BridgeProtocol::ReplyStatus status) { return status == BridgeProtocol::ReplyStatus::TooLong; }

ScriptReply FromPayload(QByteArray payload) {
  std::optional<BridgeProtocol::Reply> reply = BridgeProtocol::DecodeReply(std::move(payload));
  if (!reply) return {.failure = ReplyFailure::Broken};
  if (reply->status != BridgeProtocol::ReplyStatus::Answered)
    return {.failure = ReplyFailure::Broken, .tooLong = SaidTooLong(reply->status)};
  return ScriptReply{std::move(reply->text), true};
}

ScriptReply FromFrames(std::vector<QByteArray> frames) {
  return FromPayload(BridgeProtocol::JoinFrames(std::move(frames)));
}

// A reply in one frame is read where it came. One in several (a long list) is joined on a worker
// thread: copying tens of megabytes into memory not touched before holds a thread for a tenth of
// a second and more, which the window's thread must not spend.
QCoro::Task<ScriptReply> ReplyOfFrames(std::vector<QByteArray> frames) {
  if (frames.size() <= 1) co_return FromFrames(std::move(frames));
  QFuture<ScriptReply> joining = QtConcurrent::run(WorkerPools::Awaited(), &FromFrames, std::move(frames));
  co_return co_await joining;
}

SocketPtr ConnectNow(const QDeadlineTimer& deadline) {
  const QString path = PlayerChannel::PlayerSocketPath();
  if (path.isEmpty()) return nullptr;
  for (;;) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (socket->state() == QLocalSocket::ConnectedState ||
        socket->waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
      PlayerStartDeadline() = QDeadlineTimer();  // it has come up: no run waits for it again
      return TrustedServer(*socket) ? std::move(socket) : nullptr;
    }
    // A run holds the window anyway until it ends; it waits for a player that is coming up.
    const int pause = StartingPlayerPause(deadline);
    if (pause == 0) return nullptr;
    QThread::msleep(pause);
  }
}

// Resumes a coroutine when the socket has news (data, connection, disconnection, an error) or the
// time is up. The helper object is the socket's child, so nothing dangles if the waiting
// coroutine is destroyed with its socket.
class SocketNews {
 public:
  SocketNews(QLocalSocket* socket, int ms) : socket_(socket), ms_(ms) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto* context = new QObject(socket_);
    auto wake = [context, handle] {
      if (context->property("woken").toBool()) return;
      context->setProperty("woken", true);
      context->deleteLater();
      QObject::disconnect(context, nullptr, nullptr, nullptr);
      handle.resume();
    };
    QObject::connect(socket_, &QLocalSocket::readyRead, context, wake, Qt::QueuedConnection);
    QObject::connect(socket_, &QLocalSocket::connected, context, wake, Qt::QueuedConnection);
    QObject::connect(socket_, &QLocalSocket::disconnected, context, wake, Qt::QueuedConnection);
    QObject::connect(socket_, &QLocalSocket::errorOccurred, context, wake, Qt::QueuedConnection);
    // The time limit goes with the wait: a single shot with a context outlives the context and
    // would still wake the window's thread when the limit comes, long after the answer did.
    auto* limit = new QTimer(context);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, context, wake);
    limit->start(ms_);
  }
  void await_resume() const noexcept {}

 private:
  QLocalSocket* socket_;
  int ms_;
};

// The request in its frames; empty when it cannot be sent: a name or arguments a request cannot
// carry, or more than the player's server takes (it would close the connection unanswered).
QByteArray RequestFrames(const QString& operation, const QVariantList& arguments) {
  const QByteArray payload = BridgeProtocol::EncodeRequest({operation, arguments});
  if (payload.isEmpty()) return QByteArray();
  QByteArray frames = BridgeProtocol::Frame(payload, BridgeProtocol::kMaxServedMessageBytes);
  if (frames.isEmpty()) {
    qWarning().noquote() << "Not asking the player" << operation << "with" << payload.size()
                         << "bytes of arguments: more than it takes (" << BridgeProtocol::kMaxServedMessageBytes << ")";
  }
  return frames;
}

// One request and its answer on one connection, within the deadline, done on the socket's
// descriptor directly. A failure counts as "before any answer" only when the peer has gone without
// sending anything: a peer that is merely slow may still run the request, so it is never sent twice.
using FrameExchange::Outcome;
Outcome Exchange(SocketPtr& socket, const QByteArray& frame, const QDeadlineTimer& deadline, const ReplyBounds& bounds,
                 ScriptReply* out) {
  QByteArray payload;
  const FrameExchange::Result result =
      FrameExchange::Run(int(socket->socketDescriptor()), frame, deadline, &payload, Timeout(), bounds);
  if (result.outcome == Outcome::Done) *out = FromPayload(std::move(payload));
  out->tooLong = out->tooLong || result.tooLong;
  if (!result.reusable) socket.reset();  // closes it: nothing of this exchange is left to read on it
  return result.outcome;
}

}  // namespace

ScriptReply Execute(const QString& scriptFile, const QVariantList& arguments, const ReplyBounds& bounds) {
  if (CurrentFake()) return CurrentFake()(QFileInfo(scriptFile).completeBaseName(), arguments);
  const QString operation = OperationOf(scriptFile);
  if (operation.isEmpty()) return {};
  return Send(operation, arguments, bounds);
}

ScriptReply Send(const QString& operation, const QVariantList& arguments, const ReplyBounds& bounds) {
  if (CurrentFake()) return CurrentFake()(operation, arguments);
  if (Stalled()) return {};
  const QByteArray frame = RequestFrames(operation, arguments);
  if (frame.isEmpty()) return {};
  const QDeadlineTimer deadline(Timeout());
  ++BlockingRuns();

  // A kept connection may belong to a player that has since gone; its peer cannot have run the
  // request, so a failure there before any answer is retried once on a fresh connection.
  if (SocketPtr socket = TakeIdle()) {
    ScriptReply reply;
    const Outcome outcome = Exchange(socket, frame, deadline, bounds, &reply);
    if (outcome == Outcome::Done) {
      if (socket) GiveBack(std::move(socket));
      return reply;
    }
    if (outcome == Outcome::Failed) return reply;
  }
  SocketPtr socket = ConnectNow(deadline);
  if (!socket) return {};
  ScriptReply reply;
  if (Exchange(socket, frame, deadline, bounds, &reply) != Outcome::Done) return reply;
  if (socket) GiveBack(std::move(socket));
  return reply;
}

namespace {

// The frames of an answer; none, with what the player did instead, when there was no answer, and
// `tooLong` when the reply was refused for outgrowing its bounds.
struct AnswerFramesOrFailure {
  std::optional<std::vector<QByteArray>> frames;
  ReplyFailure failure = ReplyFailure::None;
  bool tooLong = false;
};
AnswerFramesOrFailure Silence() { return {std::nullopt, ReplyFailure::Silent}; }

// What a reply that could not be read whole was: one that began and then stalled or crawled past
// its time is too slow; one that broke the protocol, or whose player went away in its middle, is
// broken; nothing at all is silence.
ReplyFailure FailureOfReply(bool received, bool broken, bool expired) {
  if (!received) return ReplyFailure::Silent;
  if (broken || !expired) return ReplyFailure::Broken;
  return ReplyFailure::TooSlow;
}

// Sends the operation and waits, without blocking, for its answer's frames: none when there was
// no answer (no player, a player that went away or stopped sending, a broken reply).
QCoro::Task<AnswerFramesOrFailure> AnswerFrames(QString operation, QVariantList arguments, ReplyBounds bounds) {
  const QByteArray frame = RequestFrames(operation, arguments);
  if (frame.isEmpty()) co_return AnswerFramesOrFailure{};
  QDeadlineTimer deadline(Timeout());
  auto remaining = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };

  for (int attempt = 0; attempt < 2; ++attempt) {
    SocketPtr socket = attempt == 0 ? TakeIdle() : nullptr;
    const bool reused = socket != nullptr;
    while (!socket) {
      const QString path = PlayerChannel::PlayerSocketPath();
      if (path.isEmpty()) co_return Silence();
      socket = std::make_unique<QLocalSocket>();
      socket->connectToServer(path);
      while (socket->state() == QLocalSocket::ConnectingState && !deadline.hasExpired()) {
        co_await SocketNews(socket.get(), remaining());
      }
      if (socket->state() == QLocalSocket::ConnectedState) {
        // It has come up: no run waits for it again.
        PlayerStartDeadline() = QDeadlineTimer();
        FoundPlayerDeadline() = QDeadlineTimer();
        break;
      }
      socket.reset();
      // A player that is coming up is looked for again until the run's time is up.
      NoteComingPlayer(deadline);
      const int pause = StartingPlayerPause(deadline, true);
      if (pause == 0) co_return Silence();
      co_await QCoro::sleepFor(std::chrono::milliseconds(pause));
    }
    if (!reused && !TrustedServer(*socket)) co_return Silence();
    if (socket->write(frame) != frame.size()) {
      if (reused) continue;
      co_return Silence();
    }
    BridgeProtocol::FrameReader reader(bounds.maxBytes);
    std::vector<QByteArray> frames;
    // The limit is for a player that does not answer. One that is still sending a long reply (a
    // list of 100,000 tracks on a busy machine) gets the full limit again from its latest bytes,
    // so the list is not cut short while it arrives, as long as it keeps up the least rate of a
    // sound reply and the whole time of its kind: one that dribbles or trickles on is "no answer",
    // as a silent one is.
    ReplyDeadline replyBy(deadline, Timeout(), bounds.wholeMs);
    bool received = false;
    ReplyFailure failure = ReplyFailure::None;
    for (;;) {
      if (socket->bytesAvailable() > 0) {
        received = true;
        const QByteArray bytes = socket->readAll();
        replyBy.Arrived(bytes.size());
        reader.Append(bytes);
      }
      const auto result = reader.NextFrames(&frames);
      if (result == BridgeProtocol::FrameReader::Result::Payload) break;
      // A broken message ends the connection (the socket goes with this run): the next run
      // connects afresh.
      const bool broken = result == BridgeProtocol::FrameReader::Result::Broken;
      const bool expired = replyBy.Expired();
      if (broken || expired || socket->state() != QLocalSocket::ConnectedState) {
        failure = FailureOfReply(received, broken, expired);
        break;
      }
      co_await SocketNews(socket.get(), replyBy.RemainingMs());
    }
    if (failure != ReplyFailure::None) {
      if (reused && !received && socket->state() != QLocalSocket::ConnectedState) continue;
      co_return AnswerFramesOrFailure{std::nullopt, failure, reader.TooLong()};
    }
    GiveBack(std::move(socket));
    co_return AnswerFramesOrFailure{std::move(frames)};
  }
  co_return Silence();
}

// A reply's text in the pieces it came in; the status is read from the front of the first.
PiecedScriptReply PiecesOfFrames(std::vector<QByteArray> frames) {
  std::optional<BridgeProtocol::PiecedReply> reply = BridgeProtocol::DecodeReplyFrames(std::move(frames));
  if (!reply) return {};
  if (reply->status != BridgeProtocol::ReplyStatus::Answered)
    return PiecedScriptReply{{}, false, SaidTooLong(reply->status)};
  return PiecedScriptReply{std::move(reply->text), true};
}

qsizetype& FakePieceBytes() {
  static qsizetype bytes = 0;
  return bytes;
}

// The stand-in's reply, cut as SetFakePieceBytes asks.
PiecedScriptReply FakePieces(const QString& operation, const QVariantList& arguments) {
  const ScriptReply reply = CurrentFake()(operation, arguments);
  const qsizetype size = FakePieceBytes();
  if (size <= 0) return PiecedScriptReply{PiecedBytes(reply.text), reply.answered, reply.tooLong};
  std::vector<QByteArray> pieces;
  for (qsizetype at = 0; at < reply.text.size(); at += size) pieces.push_back(reply.text.mid(at, size));
  return PiecedScriptReply{PiecedBytes(std::move(pieces)), reply.answered, reply.tooLong};
}

}  // namespace

QCoro::Task<ScriptReply> ExecuteAsync(QString scriptFile, QVariantList arguments, ReplyBounds bounds) {
  if (CurrentFake()) co_return CurrentFake()(QFileInfo(scriptFile).completeBaseName(), arguments);
  const QString operation = OperationOf(scriptFile);
  if (operation.isEmpty()) co_return ScriptReply{};
  // Named before they are awaited: GCC 12 destroys temporaries of an awaited expression twice.
  QCoro::Task<AnswerFramesOrFailure> answering = AnswerFrames(operation, std::move(arguments), bounds);
  AnswerFramesOrFailure answer = co_await std::move(answering);
  if (!answer.frames) co_return ScriptReply{.failure = answer.failure, .tooLong = answer.tooLong};
  QCoro::Task<ScriptReply> reading = ReplyOfFrames(std::move(*answer.frames));
  co_return co_await std::move(reading);
}

QCoro::Task<PiecedScriptReply> ExecuteAsyncPieces(QString scriptFile, QVariantList arguments, ReplyBounds bounds) {
  if (CurrentFake()) co_return FakePieces(QFileInfo(scriptFile).completeBaseName(), arguments);
  const QString operation = OperationOf(scriptFile);
  if (operation.isEmpty()) co_return PiecedScriptReply{};
  QCoro::Task<AnswerFramesOrFailure> answering = AnswerFrames(operation, std::move(arguments), bounds);
  AnswerFramesOrFailure answer = co_await std::move(answering);
  if (!answer.frames) co_return PiecedScriptReply{{}, false, answer.tooLong};
  co_return PiecesOfFrames(std::move(*answer.frames));
}

void ExpectPlayerStart(int ms) { PlayerStartDeadline().setRemainingTime(std::max(0, ms)); }

void SetPlayerStalled(bool stalled) { Stalled() = stalled; }
bool PlayerStalled() { return Stalled(); }

int BlockingRunsSent() { return BlockingRuns().load(); }
int TimeoutMs() { return Timeout(); }
void SetTimeoutMs(int ms) { Timeout() = std::max(1, ms); }
void DropConnections() { Idle().clear(); }

bool FakeActive() { return bool(CurrentFake()); }

void SetFakePieceBytes(qsizetype bytes) { FakePieceBytes() = std::max<qsizetype>(0, bytes); }

Fake SetFake(Fake fake) {
  Fake previous = std::move(CurrentFake());
  CurrentFake() = std::move(fake);
  return previous;
}

}  // namespace ScriptRunner
