#include <gtest/gtest.h>

#include <QByteArrayView>
#include <algorithm>
#include "platform/BridgeProtocol.h"

#include <utility>
#include <vector>

#include "support/BrokenFrames.h"

namespace {

TEST(BridgeProtocol, RequestsKeepEveryArgumentWithItsKind) {
  using namespace BridgeProtocol;
  const Request request{
      QStringLiteral("DoSetEQ"),
      {true, QStringLiteral("12"), qint64(-5), QString(), QStringLiteral("ü\n</>\x01"), false, QByteArray("\0raw", 4)}};
  const std::optional<Request> back = DecodeRequest(EncodeRequest(request));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->operation, request.operation);
  ASSERT_EQ(back->arguments.size(), 7);
  EXPECT_EQ(back->arguments[0].typeId(), QMetaType::Bool);
  EXPECT_TRUE(back->arguments[0].toBool());
  EXPECT_EQ(back->arguments[1].toString(), QStringLiteral("12"));
  EXPECT_EQ(back->arguments[2].toLongLong(), -5);
  EXPECT_EQ(back->arguments[3].typeId(), QMetaType::QString);
  EXPECT_TRUE(back->arguments[3].toString().isEmpty());
  EXPECT_EQ(back->arguments[4].toString(), QStringLiteral("ü\n</>\x01"));
  EXPECT_FALSE(back->arguments[5].toBool());
  EXPECT_EQ(back->arguments[6].toString(), QString::fromLatin1("\0raw", 4));

  const Request none{QStringLiteral("ShowCurrentSong"), {}};
  ASSERT_TRUE(DecodeRequest(EncodeRequest(none)));
  EXPECT_TRUE(DecodeRequest(EncodeRequest(none))->arguments.isEmpty());
}

TEST(BridgeProtocol, RepliesAndEventsRoundTrip) {
  using namespace BridgeProtocol;
  const Reply reply{ReplyStatus::Answered, QByteArray("<a>1</a>\0tail", 13)};
  ASSERT_TRUE(DecodeReply(EncodeReply(reply)));
  EXPECT_EQ(DecodeReply(EncodeReply(reply))->text, reply.text);
  EXPECT_EQ(DecodeReply(EncodeReply({ReplyStatus::UnknownOperation, {}}))->status, ReplyStatus::UnknownOperation);

  const Event event{QByteArrayLiteral("updt"), QByteArrayLiteral("TRAK"), QByteArrayLiteral("<state>play</state>")};
  const std::optional<Event> back = DecodeEvent(EncodeEvent(event));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->eventClass, event.eventClass);
  EXPECT_EQ(back->eventID, event.eventID);
  EXPECT_EQ(back->directParameter, event.directParameter);
}

TEST(BridgeProtocol, UnreadablePayloadsAreRefused) {
  using namespace BridgeProtocol;
  const QByteArray good = EncodeRequest({QStringLiteral("DoGetStatus"), {QString()}});
  const QByteArray cases[] = {
      QByteArray(),
      good.left(good.size() - 1),  // cut short
      good + "x",                  // trailing bytes
      QByteArray("Q\x00\x00", 3),  // empty operation name
      QByteArray("Q\x01"
                 "A\x01Z",
                 5),  // unknown argument kind
      QByteArray("Q\x01"
                 "A\x01"
                 "B\x02",
                 6),  // a Boolean that is neither 0 nor 1
      QByteArray("Q\x01"
                 "A\x11",
                 4),  // too many arguments
      QByteArray("Q\x01"
                 "A\x01T\xff\xff\xff\xff",
                 9),    // a text longer than the payload
      EncodeReply({}),  // a reply where a request belongs
  };
  for (const QByteArray& payload : cases) EXPECT_FALSE(DecodeRequest(payload)) << payload.toHex().constData();
  EXPECT_FALSE(DecodeReply(QByteArray("R\x07\0\0\0\0", 6)));  // unknown status
  const QByteArray reply = EncodeReply({ReplyStatus::Answered, QByteArrayLiteral("<a/>")});
  EXPECT_FALSE(DecodeReply(reply.left(reply.size() - 1)));  // a text cut short
  EXPECT_FALSE(DecodeReply(reply + "x"));                   // trailing bytes
  EXPECT_FALSE(DecodeReply(reply.left(5)));                 // no room for the text's length
  EXPECT_FALSE(DecodeEvent(QByteArray("Eupdt", 5)));

  // What cannot be sent whole is not sent at all.
  EXPECT_TRUE(EncodeRequest({QString(), {}}).isEmpty());
  EXPECT_TRUE(EncodeRequest({QString(300, QLatin1Char('x')), {}}).isEmpty());
  EXPECT_TRUE(EncodeRequest({QStringLiteral("Op"), QVariantList(17, QVariant(1))}).isEmpty());
  EXPECT_FALSE(EncodeRequest({QStringLiteral("Op"), QVariantList(16, QVariant(1))}).isEmpty());
}

// Small pieces, one frame at a time (handed over whole) and all at once (taken out one by one).
TEST(BridgeProtocol, FramesArriveWholeWhateverTheChunks) {
  using namespace BridgeProtocol;
  const QByteArray a = Frame("first");
  const QByteArray b = Frame(QByteArray(70000, 'z'));
  const QByteArray c = Frame(QByteArray());
  const QByteArray stream = a + b + c;
  const QList<QList<QByteArray>> chunkings = {
      [&] {
        QList<QByteArray> pieces;
        for (qsizetype i = 0; i < stream.size(); i += 7) pieces << stream.mid(i, 7);
        return pieces;
      }(),
      {a, b, c},
      {stream},
  };
  for (const QList<QByteArray>& chunks : chunkings) {
    SCOPED_TRACE(chunks.size());
    FrameReader reader;
    QList<QByteArray> got;
    for (const QByteArray& chunk : chunks) {
      reader.Append(chunk);
      QByteArray payload;
      while (reader.Next(&payload) == FrameReader::Result::Payload) got << payload;
    }
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QByteArrayLiteral("first"));
    EXPECT_EQ(got[1], QByteArray(70000, 'z'));
    EXPECT_TRUE(got[2].isEmpty());
    EXPECT_EQ(reader.Buffered(), 0);
    EXPECT_EQ(b, Frame(QByteArray(70000, 'z')));  // what was handed in is left as it was
  }

  FrameReader oversized;
  oversized.Append(QByteArray::fromHex("7fffffff"));
  QByteArray payload;
  EXPECT_EQ(oversized.Next(&payload), FrameReader::Result::Broken);
}

// A message longer than one frame piece crosses as several bounded frames, every one but the last
// marked as followed by more; a short one keeps the single frame older peers read. The reader joins
// the frames whatever the chunks they come in, and takes a short message after a long one.
TEST(BridgeProtocol, ALongMessageCrossesInBoundedFramesAndIsJoined) {
  using namespace BridgeProtocol;
  QByteArray long_(kFramePieceBytes * 3 + 12345, Qt::Uninitialized);
  for (qsizetype i = 0; i < long_.size(); ++i) long_[i] = char('a' + i % 26);
  const QByteArray framed = Frame(long_);

  QList<FrameHeader> headers;
  for (qsizetype at = 0; at < framed.size();) {
    headers << ReadFrameHeader(framed.constData() + at);
    at += 4 + headers.last().length;
  }
  ASSERT_EQ(headers.size(), 4);
  for (int i = 0; i < headers.size(); ++i) {
    EXPECT_LE(headers[i].length, kFramePieceBytes);
    EXPECT_EQ(headers[i].moreFollows, i < headers.size() - 1);
  }
  EXPECT_EQ(Frame("short"), QByteArray("\0\0\0\5short", 9));

  const QByteArray stream = framed + Frame("after");
  for (const qsizetype chunk : {qsizetype(4093), qsizetype(1 << 20), stream.size()}) {
    SCOPED_TRACE(chunk);
    FrameReader reader;
    QList<QByteArray> got;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
      reader.Append(stream.mid(at, chunk));
      QByteArray payload;
      while (reader.Next(&payload) == FrameReader::Result::Payload) got << payload;
      EXPECT_LE(reader.Buffered(), long_.size() + chunk);
    }
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0] == long_);
    EXPECT_LE(got[0].capacity(), long_.size() + 64 * 1024);
    EXPECT_EQ(got[1], QByteArrayLiteral("after"));
    EXPECT_EQ(reader.Buffered(), 0);
    EXPECT_FALSE(reader.InMessage());
  }

  // A message longer than the reader takes is refused once its frames pass the limit, joined or
  // not; so is one frame over the most a frame may carry, even when marked as followed by more.
  FrameReader small(2 * kFramePieceBytes);
  small.Append(framed);
  QByteArray payload;
  EXPECT_EQ(small.Next(&payload), FrameReader::Result::Broken);
  FrameReader oversized;
  oversized.Append(QByteArray::fromHex("84000001"));
  EXPECT_EQ(oversized.Next(&payload), FrameReader::Result::Broken);
}

// The sender frames only what its reader takes, counted the same way: each payload Frame refuses is
// one whose frames (as Frame used to cut them regardless) the reader drops as broken, and each it
// frames is read back whole. A payload of exactly kMaxMessageBytes was such a frame: its 1,024
// headers take it past the bound.
TEST(BridgeProtocol, TheSenderRefusesWhatTheReaderRefuses) {
  using namespace BridgeProtocol;
  const qint64 mostOfAGibibyte = kMaxMessageBytes - 4 * (kMaxMessageBytes / kFramePieceBytes);
  EXPECT_TRUE(Fits(mostOfAGibibyte));
  EXPECT_FALSE(Fits(mostOfAGibibyte + 1));
  EXPECT_FALSE(Fits(kMaxMessageBytes));
  EXPECT_TRUE(Fits(0));
  EXPECT_FALSE(Fits(-1));

  const auto cutRegardless = [](const QByteArray& payload) {
    QByteArray out;
    qsizetype at = 0;
    do {
      const qsizetype length = std::min<qsizetype>(kFramePieceBytes, payload.size() - at);
      out += FramePiece(QByteArrayView(payload).sliced(at, length), at + length < payload.size());
      at += length;
    } while (at < payload.size());
    return out;
  };
  struct Case {
    const char* name;
    qint64 bound;
    qsizetype bytes;
    bool fits;
  };
  const qint64 threePieces = 3 * (kFramePieceBytes + 4);
  const Case cases[] = {
      {"one frame at the bound", 10, 6, true},
      {"one frame a byte past it", 10, 7, false},
      {"nothing, in its one header", 4, 0, true},
      {"three whole pieces at the bound", threePieces, 3 * kFramePieceBytes, true},
      {"a byte more makes a fourth frame", threePieces, 3 * kFramePieceBytes + 1, false},
      {"the bound's own bytes", threePieces, qsizetype(threePieces), false},
      {"a request at the server's bound", kMaxServedMessageBytes, kMaxServedMessageBytes - 16, true},
      {"a request past it", kMaxServedMessageBytes, kMaxServedMessageBytes - 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray payload(c.bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < payload.size(); ++i) payload[i] = char(i % 253);
    EXPECT_EQ(Fits(c.bytes, c.bound), c.fits);
    const QByteArray frames = Frame(payload, c.bound);
    EXPECT_EQ(frames.isEmpty(), !c.fits);
    FrameReader reader(c.bound);
    reader.Append(c.fits ? frames : cutRegardless(payload));
    QByteArray got;
    EXPECT_EQ(reader.Next(&got), c.fits ? FrameReader::Result::Payload : FrameReader::Result::Broken);
    EXPECT_TRUE(got == (c.fits ? payload : QByteArray()));
  }
}

// A message's bounds count what its frames cost, not only what they carry: frames that carry a
// byte or nothing still use up a message's room, so a peer sending them cannot grow the reader
// without end. Past a bound the stream is broken, whatever chunks it comes in; a sound message
// at each bound is still read whole.
TEST(BridgeProtocol, EveryFrameCountsAgainstTheMessagesBounds) {
  using namespace BridgeProtocol;
  using Result = FrameReader::Result;
  const QByteArray payload(kMaxMessageFrames + 1, 'p');
  const auto inFramesOfTen = [](const QByteArray& bytes) {
    QByteArray out;
    for (qsizetype at = 0; at < bytes.size(); at += 10) out += FramePiece(bytes.mid(at, 10), at + 10 < bytes.size());
    return out;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    qint64 limit;
    QByteArray payload;  // what is read; none when the stream is broken
  };
  std::vector<Case> cases;
  for (BrokenFrames::Case& broken : BrokenFrames::Of(payload))
    cases.push_back({broken.name, std::move(broken.bytes), kMaxMessageBytes, QByteArray()});
  const QByteArray most = payload.left(kMaxMessageFrames);
  cases.push_back(
      {"as many frames as a message may have", BrokenFrames::InFramesOfOneByte(most), kMaxMessageBytes, most});
  cases.push_back({"an empty last frame", FramePiece(payload.left(10), true) + FramePiece({}, false), kMaxMessageBytes,
                   payload.left(10)});
  // A hundred bytes in frames of ten take 140 with their headers.
  const QByteArray hundred = payload.left(100);
  cases.push_back({"headers past the limit", inFramesOfTen(hundred), 139, QByteArray()});
  cases.push_back({"headers up to the limit", inFramesOfTen(hundred), 140, hundred});
  for (const Case& c : cases) {
    for (const qsizetype chunk : {qsizetype(4093), c.bytes.size()}) {
      SCOPED_TRACE(testing::Message() << c.name << ", in chunks of " << chunk);
      FrameReader reader(c.limit);
      Result result = Result::NeedMore;
      QByteArray got;
      for (qsizetype at = 0; at < c.bytes.size() && result == Result::NeedMore; at += chunk) {
        reader.Append(c.bytes.mid(at, chunk));
        result = reader.Next(&got);
      }
      EXPECT_EQ(result, c.payload.isEmpty() ? Result::Broken : Result::Payload);
      EXPECT_TRUE(got == c.payload);
      // A broken message is refused where it breaks, not once the peer has sent all it would.
      if (result == Result::Broken) {
        EXPECT_LE(reader.Buffered(), kMaxMessageFrames * 5 + chunk);
      }
    }
  }
}

}  // namespace

// A caller that joins a long message itself (where the copy holds no one up) takes it as its
// frames: each no longer than a frame piece, together the message, which the join makes at its
// exact size. A short message is its one frame.
TEST(BridgeProtocol, ALongMessageCanBeTakenAsItsFramesAndJoinedAtItsSize) {
  using namespace BridgeProtocol;
  QByteArray long_(kFramePieceBytes * 2 + 777, Qt::Uninitialized);
  for (qsizetype i = 0; i < long_.size(); ++i) long_[i] = char('A' + i % 23);
  const QByteArray stream = Frame(long_) + Frame("short");
  for (const qsizetype chunk : {qsizetype(65536), stream.size()}) {
    SCOPED_TRACE(chunk);
    FrameReader reader;
    QList<std::vector<QByteArray>> got;
    for (qsizetype at = 0; at < stream.size(); at += chunk) {
      reader.Append(stream.mid(at, chunk));
      std::vector<QByteArray> frames;
      while (reader.NextFrames(&frames) == FrameReader::Result::Payload) got << std::exchange(frames, {});
    }
    ASSERT_EQ(got.size(), 2);
    ASSERT_EQ(got[0].size(), 3u);
    for (const QByteArray& frame : got[0]) EXPECT_LE(frame.size(), kFramePieceBytes);
    const QByteArray joined = JoinFrames(std::move(got[0]));
    EXPECT_TRUE(joined == long_);
    EXPECT_EQ(joined.capacity(), long_.size());
    EXPECT_TRUE(got[0].empty());
    ASSERT_EQ(got[1].size(), 1u);
    EXPECT_EQ(JoinFrames(std::move(got[1])), QByteArrayLiteral("short"));
    EXPECT_EQ(reader.Buffered(), 0);
  }
  EXPECT_TRUE(JoinFrames({}).isEmpty());
}

// A reply in several frames is read without joining them: its head comes off the front of the
// frames that hold it, in place, and the text is the frames' bytes after it, wherever the frames
// are cut (a peer may cut even inside the head). What a reply in one block refuses, its frames
// refuse too.
TEST(BridgeProtocol, AReplyInFramesIsReadInPlaceWhereverItIsCut) {
  using namespace BridgeProtocol;
  const QByteArray text = "<sng>a</>b</sng>";
  const QByteArray sized = EncodeReply({ReplyStatus::Answered, text});
  const QByteArray open = EncodeOpenReplyHead(ReplyStatus::UnknownOperation) + text;
  for (const QByteArray& payload : {sized, open}) {
    const ReplyStatus status = DecodeReply(payload)->status;
    for (qsizetype first = 0; first <= payload.size(); ++first) {
      for (qsizetype second = first; second <= payload.size(); ++second) {
        SCOPED_TRACE(testing::Message() << payload.front() << " cut at " << first << ", " << second);
        std::optional<PiecedReply> reply =
            DecodeReplyFrames({payload.first(first), payload.sliced(first, second - first), payload.sliced(second)});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, status);
        EXPECT_EQ(reply->text.Joined(), text);
      }
    }
  }

  std::vector<QByteArray> frames{sized.first(9), sized.sliced(9)};
  const char* firstText = frames[0].constData() + 6;
  const char* secondFrame = frames[1].constData();
  const std::optional<PiecedReply> reply = DecodeReplyFrames(std::move(frames));
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->text.Pieces().size(), 2u);
  EXPECT_EQ(reply->text.Pieces()[0].constData(), firstText);
  EXPECT_EQ(reply->text.Pieces()[1].constData(), secondFrame);

  const QByteArray refused[] = {sized + "x",    sized.chopped(1), "X" + sized.sliced(1), QByteArray("S\x07", 2) + text,
                                sized.first(5), QByteArray()};
  for (const QByteArray& payload : refused) {
    SCOPED_TRACE(payload.toHex().toStdString());
    EXPECT_FALSE(DecodeReply(payload));
    EXPECT_FALSE(DecodeReplyFrames({payload.first(payload.size() / 2), payload.sliced(payload.size() / 2)}));
  }
}
