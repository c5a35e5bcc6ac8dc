#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "platform/BridgeProtocol.h"
#include "platform/FrameConnection.h"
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

}  // namespace
