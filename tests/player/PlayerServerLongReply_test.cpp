#include <gtest/gtest.h>

#include <QLocalSocket>

#include "platform/BridgeProtocol.h"
#include "platform/PlayerChannel.h"
#include "platform/ScriptRunner.h"
#include "player/LargeLibrary.h"
#include "player/Player.h"
#include "player/PlayerServer.h"
#include "player/PlaylistTracksReply.h"
#include "support/TestEnvironment.h"

using TestEnvironment::WaitUntil;

namespace {

// Enough tracks that the library's track list is several frames long (some 90 bytes a track).
constexpr int kTracks = 60000;

QByteArray OneRequestFrame(const QString& operation, const QVariantList& args = {}) {
  return BridgeProtocol::Frame(BridgeProtocol::EncodeRequest({operation, args}));
}

// The list is made in pieces at any boundary (inside an item, between two columns) and still
// comes to the same bytes; a page is the list's first rows.
TEST(PlaylistTracksReply, PiecesOfAnySizeMakeTheSameList) {
  using namespace player;
  const Library library = MakeLargeLibrary(300);
  const Playlist& playlist = *library.LibraryPlaylist();
  QByteArray whole;
  PlaylistTracksReply once(library, playlist, 1000);
  EXPECT_FALSE(once.Next(whole, 1 << 30));
  EXPECT_TRUE(whole.startsWith("<trackid>"));
  EXPECT_TRUE(whole.endsWith("</sub>"));
  for (const qsizetype piece : {1, 7, 1000}) {
    SCOPED_TRACE(piece);
    PlaylistTracksReply reply(library, playlist, 1000);
    QByteArray joined;
    int calls = 0;
    while (reply.Next(joined, piece)) ++calls;
    EXPECT_TRUE(joined == whole);
    EXPECT_GE(calls, whole.size() / (piece + 200));
  }
  QByteArray none;
  PlaylistTracksReply empty(library, playlist, 0);
  EXPECT_FALSE(empty.Next(none));
  EXPECT_EQ(none, QByteArray("<trackid></trackid><id></id><new></new><enabled></enabled><sng></sng><sub></sub>"));
}

class PlayerServerLongReply : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(server.Start(&error)) << error;
    libraryID = player.GetLibrary().LibraryPlaylist()->id;
  }
  void TearDown() override { ScriptRunner::DropConnections(); }

  player::Player player{player::MakeLargeLibrary(kTracks)};
  player::PlayerServer server{player};
  QString libraryID;
};

// A long list goes out as it is made: a peer that has not yet taken any of it holds only a frame or
// two of it on the player's side, and another peer is answered meanwhile. The list, once taken,
// is the one the operation answers, and a runner reads it whole.
TEST_F(PlayerServerLongReply, ALongListGoesOutAsItIsMadeWhileOthersAreAnswered) {
  using namespace player;
  const QByteArray expected = player.Handle({QStringLiteral("BrowserGetListPlaylist"), {libraryID}}).text;
  ASSERT_GT(expected.size(), 4 * BridgeProtocol::kFramePieceBytes);

  QLocalSocket slow;
  slow.setReadBufferSize(64 * 1024);  // takes little, and only when read
  slow.connectToServer(PlayerChannel::PlayerSocketPath());
  ASSERT_TRUE(WaitUntil([&] { return slow.state() == QLocalSocket::ConnectedState; }));
  slow.write(OneRequestFrame(QStringLiteral("BrowserGetListPlaylist"), {libraryID}));
  ASSERT_TRUE(WaitUntil([&] { return server.Connections().BufferedBytes() > 0; }));

  QLocalSocket other;
  other.connectToServer(PlayerChannel::PlayerSocketPath());
  ASSERT_TRUE(WaitUntil([&] { return other.state() == QLocalSocket::ConnectedState; }));
  other.write(OneRequestFrame(QStringLiteral("DoGetVolume")));
  BridgeProtocol::FrameReader otherReader;
  QByteArray volume;
  ASSERT_TRUE(WaitUntil([&] {
    otherReader.Append(other.readAll());
    return otherReader.Next(&volume) == BridgeProtocol::FrameReader::Result::Payload;
  }));
  EXPECT_TRUE(BridgeProtocol::DecodeReply(volume));
  EXPECT_LT(server.Connections().BufferedBytes(), 3 * BridgeProtocol::kFramePieceBytes);

  BridgeProtocol::FrameReader reader;
  QByteArray payload;
  ASSERT_TRUE(WaitUntil(
      [&] {
        reader.Append(slow.readAll());
        return reader.Next(&payload) == BridgeProtocol::FrameReader::Result::Payload;
      },
      20000));
  const std::optional<BridgeProtocol::Reply> reply = BridgeProtocol::DecodeReply(payload);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, BridgeProtocol::ReplyStatus::Answered);
  EXPECT_TRUE(reply->text == expected);

  // A short list still goes as a reply of the one kind older peers read.
  slow.write(OneRequestFrame(QStringLiteral("BrowserGetListPlaylist"), {libraryID, QStringLiteral("3")}));
  ASSERT_TRUE(WaitUntil([&] {
    reader.Append(slow.readAll());
    return reader.Next(&payload) == BridgeProtocol::FrameReader::Result::Payload;
  }));
  EXPECT_EQ(payload.left(1), QByteArray("R"));
}

}  // namespace
