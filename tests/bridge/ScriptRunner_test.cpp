#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <optional>

#include "bridge/ScriptOperations.h"
#include "platform/BridgeProtocol.h"
#include "platform/Bundle.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"
#include "platform/SystemAuthorization.h"
#include "support/FramedPlayer.h"
#include "support/TestEnvironment.h"

namespace {

struct Recorded {
  QString operation;
  QVariantList arguments;
};

class FakePlayer {
 public:
  explicit FakePlayer(QByteArray reply, bool answered = true) {
    ScriptRunner::SetFake([this, reply, answered](const QString& op, const QVariantList& args) {
      runs.push_back({op, args});
      return ScriptReply{reply, answered};
    });
  }
  ~FakePlayer() { ScriptRunner::SetFake({}); }
  std::vector<Recorded> runs;
};

TEST(ScriptOperations, EveryOperationHasItsScriptFileInTheBundle) {
  const QStringList names = ScriptOperations::AllScriptNames();
  EXPECT_EQ(names.size(), 44);
  for (const QString& name : names) {
    EXPECT_TRUE(QFileInfo(Bundle::ResourcePath(name + QStringLiteral(".scpt"))).isFile()) << name;
  }
  for (const ScriptOperation* op : std::initializer_list<const ScriptOperation*>{
           &_x_DoGetStatus, &_x_DoVolumeFade, &_x_SetAirPlayProperties, &_x_BrowserExportArtForSong,
           &_x_LyrScptCreatePlaylist, &_x_CheckAuthorization}) {
    EXPECT_EQ(QFileInfo(op->ScriptFile()).fileName(), op->Name() + QStringLiteral(".scpt"));
    EXPECT_TRUE(names.contains(op->Name()));
  }
}

TEST(ScriptOperations, RunsHandTheirArgumentsOnUnchangedAndReturnTheReplyAsItCame) {
  FakePlayer fake(QByteArray("  <result>true</result>\n"));
  EXPECT_EQ(_x_iTunesAction({QStringLiteral("3")}), QByteArray("  <result>true</result>\n"));
  _x_ShowCurrentSong();
  EXPECT_EQ(_x_DoVolumeFade.WithReply({QStringLiteral("70")}), QByteArray("  <result>true</result>\n"));
  _x_DoVolumeFade({QStringLiteral("-1")});
  ASSERT_EQ(fake.runs.size(), 4u);
  EXPECT_EQ(fake.runs[0].operation, QStringLiteral("iTunesAction"));
  EXPECT_EQ(fake.runs[0].arguments, QVariantList{QStringLiteral("3")});
  EXPECT_EQ(fake.runs[1].operation, QStringLiteral("ShowCurrentSong"));
  EXPECT_TRUE(fake.runs[1].arguments.isEmpty());
  EXPECT_EQ(fake.runs[2].operation, QStringLiteral("DoVolumeFade"));
  EXPECT_EQ(fake.runs[3].operation, QStringLiteral("DoVolumeFade"));
}

TEST(ScriptRunner, WithoutAPlayerEveryRunIsNoAnswer) {
  ScriptRunner::DropConnections();
  const ScriptReply reply = _x_DoGetStatus.Call({QString()});
  EXPECT_FALSE(reply.answered);
  EXPECT_TRUE(reply.text.isEmpty());
  EXPECT_TRUE(_x_DoGetVolume().isEmpty());
}

TEST(ScriptRunner, AMissingScriptFileIsNoAnswer) {
  QTemporaryDir empty;
  const QString resources = Bundle::ResourcesFolder();
  Bundle::SetResourcesFolderOverride(empty.path());
  const ScriptReply reply = _x_DoGetVolume.Call();
  Bundle::SetResourcesFolderOverride(resources);
  EXPECT_FALSE(reply.answered);
  EXPECT_FALSE(ScriptRunner::Execute(QString(), {}).answered);
  EXPECT_FALSE(ScriptRunner::Execute(QDir(empty.path()).filePath(QStringLiteral("Nope.scpt")), {}).answered);
}

// A player on a busy machine may take longer than the time limit to send a long reply (a list of
// 100,000 tracks), or one in several frames (a list of a million). While its bytes keep coming the
// list is waited for, within a list's whole time; a player that stops sending halfway gives no
// answer once the limit has passed since its latest bytes. (A reply of a few fields is whole by
// the limit itself: see ScriptRunnerBrokenReply_test.)
TEST(ScriptRunner, AReplyStillArrivingIsWaitedForPastTheTimeLimit) {
  constexpr int kLimitMs = 1000, kGapMs = 300, kPieces = 6;  // the whole reply takes 1.8 s
  const QByteArray shortText(60000, 't');
  const QByteArray longText(BridgeProtocol::kFramePieceBytes * 3 + 1, 'l');  // four frames
  struct Case {
    const QByteArray& text;
    int piecesSent;
    bool answered;
  } cases[] = {{shortText, kPieces, true}, {shortText, 2, false}, {longText, kPieces, true}, {longText, 3, false}};
  ScriptRunner::SetTimeoutMs(kLimitMs);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " " << c.piecesSent);
    const QByteArray& text = c.text;
    const QByteArray frame =
        BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text}));
    ScriptRunner::DropConnections();
    QFile::remove(PlayerChannel::PlayerSocketPath());
    QLocalServer player;
    ASSERT_TRUE(player.listen(PlayerChannel::PlayerSocketPath()));
    QObject::connect(&player, &QLocalServer::newConnection, &player, [&] {
      QLocalSocket* socket = player.nextPendingConnection();
      const qsizetype piece = frame.size() / kPieces + 1;
      for (int i = 0; i < c.piecesSent; ++i) {
        QTimer::singleShot(kGapMs * i, socket,
                           [socket, piece, i, &frame] { socket->write(frame.mid(piece * i, piece)); });
      }
    });
    std::optional<ScriptReply> reply;
    auto call = [&]() -> QCoro::Task<> { reply = co_await _x_BrowserGetListPlaylist.CallAsync(); };
    auto task = call();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return reply.has_value(); }, 20000));
    EXPECT_EQ(reply->answered, c.answered);
    EXPECT_TRUE(reply->text == (c.answered ? text : QByteArray()));
  }
  ScriptRunner::DropConnections();
  ScriptRunner::SetTimeoutMs(3000);
}

// A request longer than the player's server takes is not sent, in either form of a run: the server
// would close the connection unanswered. The run is no answer at once, and the player hears nothing.
TEST(ScriptRunner, ARequestLongerThanThePlayerTakesIsNotSent) {
  ScriptRunner::DropConnections();
  QFile::remove(PlayerChannel::PlayerSocketPath());
  QLocalServer player;
  ASSERT_TRUE(player.listen(PlayerChannel::PlayerSocketPath()));
  int connections = 0;
  QObject::connect(&player, &QLocalServer::newConnection, &player, [&] {
    ++connections;
    player.nextPendingConnection();
  });
  // The request's head takes a text of the server's whole bound past it.
  const QVariantList tooLong = {QStringLiteral("1"), QStringLiteral("lyr"),
                                QString(BridgeProtocol::kMaxServedMessageBytes, QLatin1Char('x'))};
  EXPECT_FALSE(_x_DoSetLongField.Call(tooLong).answered);
  std::optional<ScriptReply> reply;
  auto call = [&]() -> QCoro::Task<> { reply = co_await _x_DoSetLongField.CallAsync(tooLong); };
  auto task = call();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return reply.has_value(); }, 5000));
  EXPECT_FALSE(reply->answered);
  QCoreApplication::processEvents();
  EXPECT_EQ(connections, 0);
  ScriptRunner::DropConnections();
}

// A long reply is read in the frames it came in over the socket, each frame's bytes where they
// arrived: joined, a million songs' list would be one block as large as the library. A reply in
// one frame is one piece. A player that stops partway gives no answer, not part of a list.
TEST(ScriptRunner, APiecedRunKeepsALongReplyInItsFrames) {
  QByteArray text;
  for (int i = 0; text.size() < 5000; ++i) text += "song " + QByteArray::number(i) + "</>";
  struct Case {
    const char* name;
    qsizetype frameBytes;
    int framesSent;
    bool answered;
  } cases[] = {{"one frame", 1 << 20, -1, true},
               {"many frames", 100, -1, true},
               {"frames shorter than the reply's head", 4, -1, true},
               {"the player stops partway", 100, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramedPlayer player(text, c.frameBytes, c.framesSent);
    ASSERT_TRUE(player.Listening());
    std::optional<PiecedScriptReply> reply;
    auto call = [&]() -> QCoro::Task<> { reply = co_await _x_BrowserGetListPlaylist.CallAsyncPieces(); };
    auto task = call();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return reply.has_value(); }, 20000));
    EXPECT_EQ(reply->answered, c.answered);
    if (!c.answered) {
      EXPECT_TRUE(reply->text.isEmpty());
      continue;
    }
    EXPECT_TRUE(reply->text.Joined() == text);
    if (player.Frames() > 1) {
      EXPECT_GT(reply->text.Pieces().size(), size_t(player.Frames() / 2));
    }
    for (const QByteArray& piece : reply->text.Pieces()) EXPECT_LE(piece.size(), c.frameBytes);
    // The joining run, for every other caller, still gives the reply in one block.
    std::optional<ScriptReply> joined;
    auto callJoined = [&]() -> QCoro::Task<> { joined = co_await _x_BrowserGetListPlaylist.CallAsync(); };
    auto joining = callJoined();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return joined.has_value(); }, 20000));
    EXPECT_TRUE(joined->answered);
    EXPECT_TRUE(joined->text == text);
  }
}

// The status poll runs every few seconds while a track plays. A run's time limit that stayed
// armed past its answer woke the window's thread once more per poll, seconds later, for nothing.
TEST(ScriptRunner, AnAnsweredRunLeavesNoTimeLimitRunning) {
  const QByteArray frame =
      BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, "<vol>70</vol>"}));
  ScriptRunner::DropConnections();
  QFile::remove(PlayerChannel::PlayerSocketPath());
  QLocalServer player;
  ASSERT_TRUE(player.listen(PlayerChannel::PlayerSocketPath()));
  QObject::connect(&player, &QLocalServer::newConnection, &player, [&] {
    QLocalSocket* socket = player.nextPendingConnection();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &frame] {
      socket->readAll();
      socket->write(frame);
    });
  });
  // Timers armed on the thread's dispatcher itself: where a single shot with a context lives.
  const auto dispatcherTimers = [] {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    qsizetype timers = 0;
    for (QObject* child : dispatcher->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
      timers += dispatcher->registeredTimers(child).size();
    return timers;
  };
  const qsizetype before = dispatcherTimers();
  for (const char* run : {"on a fresh connection", "on the kept one"}) {
    SCOPED_TRACE(run);
    std::optional<ScriptReply> reply;
    auto call = [&]() -> QCoro::Task<> { reply = co_await _x_DoGetVolume.CallAsync(); };
    auto task = call();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return reply.has_value(); }, 20000));
    EXPECT_TRUE(reply->answered);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dispatcherTimers(), before);
  ScriptRunner::DropConnections();
}

// A run made right after the program started the player finds no player yet: it waits for the
// one coming up, within its time limit. Without a start under way it gives up at once.
TEST(ScriptRunner, ARunWaitsForAPlayerThatIsComingUp) {
  const QByteArray text("<vol>70</vol>");
  const QByteArray frame =
      BridgeProtocol::Frame(BridgeProtocol::EncodeReply({BridgeProtocol::ReplyStatus::Answered, text}));
  const struct {
    bool starting;
    int upAfterMs;
    bool answered;
  } cases[] = {{true, 400, true}, {false, 400, false}, {true, 2500, false}};
  ScriptRunner::SetTimeoutMs(1500);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.starting << " " << c.upAfterMs);
    ScriptRunner::DropConnections();
    QFile::remove(PlayerChannel::PlayerSocketPath());
    if (c.starting) ScriptRunner::ExpectPlayerStart();
    QLocalServer player;
    QObject::connect(&player, &QLocalServer::newConnection, &player, [&] {
      QLocalSocket* socket = player.nextPendingConnection();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &frame] { socket->write(frame); });
    });
    QTimer::singleShot(c.upAfterMs, &player, [&] { player.listen(PlayerChannel::PlayerSocketPath()); });
    std::optional<ScriptReply> reply;
    auto call = [&]() -> QCoro::Task<> { reply = co_await _x_BrowserGetListPlaylist.CallAsync(); };
    auto task = call();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return reply.has_value(); }, 20000));
    EXPECT_EQ(reply->answered, c.answered);
    EXPECT_EQ(reply->text, c.answered ? text : QByteArray());
    ScriptRunner::ExpectPlayerStart(0);
    // Let the late player come up before the next case removes its socket.
    TestEnvironment::WaitUntil([&] { return player.isListening(); }, 5000);
  }
  ScriptRunner::DropConnections();
  ScriptRunner::SetTimeoutMs(3000);
}

// Only a check that ran and said so grants. An administrator's "no" (or a dismissed prompt) ends
// quietly; a check that could not ask anybody tells the user what is missing. The stand-in programs
// end as pkexec does in each case.
TEST(CheckAuthorization, GrantsOnlyWhenTheCheckSucceedsAndNamesWhatIsMissing) {
  auto sh = [](const char* script) { return QStringList{QStringLiteral("-c"), QString::fromLatin1(script)}; };
  struct Case {
    const char* program;
    QStringList arguments;
    QByteArray expected;
    const char* missing;  // part of the message shown; "" for no message
  } cases[] = {
      {"/bin/sh", sh("exit 0"), QByteArrayLiteral("true"), ""},
      {"/bin/sh", sh("exit 126"), QByteArray(), ""},  // dismissed
      {"/bin/sh", sh("echo 'Error executing command as another user: Not authorized' >&2; exit 127"), QByteArray(), ""},
      {"/bin/sh", sh("echo 'Error executing command as another user: No authentication agent found.' >&2; exit 127"),
       QByteArray(), "no polkit authentication agent"},
      {"/bin/sh",
       sh("echo 'Error getting authority: Error initializing authority: Could not connect: No such file' >&2; exit "
          "127"),
       QByteArray(), "polkit service"},
      {"/bin/sh", sh("echo 'pkexec must be setuid root' >&2; exit 127"), QByteArray(), "setuid root"},
      {"/bin/sh", sh("kill -9 $$"), QByteArray(), "without an answer"},  // crashed
      {"/nonexistent/pkexec", {}, QByteArray(), "Debian package \"pkexec\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    TestEnvironment::ClearRecordedDialogs();
    SystemAuthorization::SetCheckCommandForTest(QString::fromLatin1(c.program), c.arguments);
    EXPECT_EQ(_x_CheckAuthorization(), c.expected);
    const QStringList shown = TestEnvironment::RecordedMessages();
    if (*c.missing) {
      ASSERT_EQ(shown.size(), 1);
      EXPECT_TRUE(shown[0].contains(QLatin1String(c.missing))) << shown[0].toStdString();
    } else {
      EXPECT_TRUE(shown.isEmpty());
    }
  }
  SystemAuthorization::SetCheckCommandForTest(QString(), {});
  TestEnvironment::ClearRecordedDialogs();
}

}  // namespace
