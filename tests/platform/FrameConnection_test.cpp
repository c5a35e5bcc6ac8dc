#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <utility>

#include "platform/BridgeProtocol.h"
#include "platform/FrameConnection.h"
#include "platform/LocalFrameServer.h"
#include "support/TestEnvironment.h"

namespace {

using TestEnvironment::WaitUntil;

// Frames larger than the socket takes at once go out partly at once and partly from the event
// loop; a frame sent meanwhile must wait its turn, so the peer reads every frame whole and in order.
TEST(FrameConnection, SentFramesArriveWholeAndInOrder) {
  QTemporaryDir folder;
  QLocalServer server;
  ASSERT_TRUE(server.listen(folder.filePath(QStringLiteral("s.sock"))));
  QLocalSocket client;
  client.connectToServer(server.fullServerName());
  ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
  QLocalSocket* sender = server.nextPendingConnection();
  ASSERT_NE(sender, nullptr);

  const QByteArray large(8 * 1024 * 1024, 'L');
  const std::vector<QByteArray> sent = {large, QByteArray("small"), QByteArray(), large.left(70000) + "end"};
  for (const QByteArray& payload : sent) FrameConnection::SendFrame(*sender, BridgeProtocol::Frame(payload));

  BridgeProtocol::FrameReader reader;
  std::vector<QByteArray> received;
  ASSERT_TRUE(WaitUntil(
      [&] {
        reader.Append(client.readAll());
        QByteArray payload;
        while (reader.Next(&payload) == BridgeProtocol::FrameReader::Result::Payload) received.push_back(payload);
        return received.size() == sent.size();
      },
      20000));
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(reader.Buffered(), 0);
}

// A reply longer than one frame goes out in bounded frames, one after another as the peer takes
// them, whether it was made whole or is made as it goes out; the next request's reply follows the
// last of them.
TEST(FrameConnection, ALongReplyGoesOutInBoundedFramesBeforeTheNextReply) {
  QTemporaryDir folder;
  QByteArray longReply(BridgeProtocol::kFramePieceBytes * 3 + 5, Qt::Uninitialized);
  for (qsizetype i = 0; i < longReply.size(); ++i) longReply[i] = char(i % 251);
  constexpr qsizetype kMadePiece = 300 * 1024;
  qsizetype made = 0, mostHeld = 0;
  LocalFrameServer server("test peer", [&](const QByteArray& payload, FrameConnection::Answer* answer) {
    if (payload == "made") {
      // The same reply made a piece at a time, as the frames before it go.
      answer->payload = longReply.left(kMadePiece);
      made = kMadePiece;
      answer->rest = [&](QByteArray& more) {
        mostHeld = std::max(mostHeld, server.BufferedBytes());
        more.append(longReply.mid(made, kMadePiece));
        made += kMadePiece;
        return made < longReply.size();
      };
    } else {
      answer->payload = payload == "long" ? longReply : QByteArray("short reply");
    }
    return true;
  });
  ASSERT_TRUE(server.Listen(folder.filePath(QStringLiteral("s.sock"))));
  QLocalSocket client;
  client.connectToServer(server.Path());
  ASSERT_TRUE(client.waitForConnected(5000));
  client.write(BridgeProtocol::Frame("long") + BridgeProtocol::Frame("made") + BridgeProtocol::Frame("short"));

  QByteArray stream;
  std::vector<BridgeProtocol::FrameHeader> headers;
  std::vector<QByteArray> messages;
  QByteArray message;
  ASSERT_TRUE(WaitUntil(
      [&] {
        stream.append(client.readAll());
        while (stream.size() >= 4) {
          const BridgeProtocol::FrameHeader header = BridgeProtocol::ReadFrameHeader(stream.constData());
          if (stream.size() < 4 + header.length) break;
          headers.push_back(header);
          message.append(stream.mid(4, header.length));
          stream.remove(0, 4 + header.length);
          if (!header.moreFollows) messages.push_back(std::exchange(message, QByteArray()));
        }
        return messages.size() == 3;
      },
      20000));
  ASSERT_EQ(headers.size(), 9u);
  for (const BridgeProtocol::FrameHeader& header : headers) EXPECT_LE(header.length, BridgeProtocol::kFramePieceBytes);
  EXPECT_TRUE(messages[0] == longReply);
  EXPECT_TRUE(messages[1] == longReply);
  EXPECT_EQ(messages[2], QByteArray("short reply"));
  // A reply made as it goes is never held much beyond a frame.
  EXPECT_LT(mostHeld, 2 * BridgeProtocol::kFramePieceBytes + kMadePiece);
  EXPECT_EQ(server.BufferedBytes(), 0);
}

// A reply made as it goes that grows past what its peer takes is cut off with its connection where
// it passes the bound: the peer would drop it whole, and nothing is made or sent past that point.
TEST(FrameConnection, AReplyGrowingPastWhatThePeerTakesEndsTheConnection) {
  QTemporaryDir folder;
  const QByteArray piece(BridgeProtocol::kFramePieceBytes, 'r');
  int made = 0;
  LocalFrameServer server("test peer", [&](const QByteArray&, FrameConnection::Answer* answer) {
    answer->payload = piece;
    answer->rest = [&](QByteArray& more) {
      more.append(piece);
      return ++made < 100;  // a hundred pieces: far past the bound below
    };
    return true;
  });
  server.Limits().maxReplyBytes = 3 * (BridgeProtocol::kFramePieceBytes + 4);
  ASSERT_TRUE(server.Listen(folder.filePath(QStringLiteral("s.sock"))));
  QLocalSocket client;
  client.connectToServer(server.Path());
  ASSERT_TRUE(client.waitForConnected(5000));
  client.write(BridgeProtocol::Frame("list"));

  QByteArray received;
  ASSERT_TRUE(WaitUntil(
      [&] {
        received.append(client.readAll());
        return client.state() == QLocalSocket::UnconnectedState && client.bytesAvailable() == 0;
      },
      20000));
  received.append(client.readAll());
  EXPECT_EQ(received.size(), server.Limits().maxReplyBytes);
  BridgeProtocol::FrameReader reader(server.Limits().maxReplyBytes);
  reader.Append(received);
  QByteArray payload;
  EXPECT_EQ(reader.Next(&payload), BridgeProtocol::FrameReader::Result::NeedMore);
  EXPECT_LT(made, 10);
  EXPECT_EQ(server.ConnectionCount(), 0);
}

}  // namespace
