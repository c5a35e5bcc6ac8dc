/*
 * Checks how a byte stream is cut into requests, whatever pieces it arrives in. The helpers feed a
 * stream at chosen cuts, call Next after each piece until it wants more or fails, and gather the
 * result in an Outcome that can be compared. The tests then hold split streams against whole ones,
 * look at the numbers a frame reports, and try the limits and the malformed heads that must be
 * refused. A failed framer stays failed, so each refused stream gets a framer of its own.
 */
#include <gtest/gtest.h>

#include <QList>

#include "remote/http/HTTPRequestFramer.h"

namespace {

// What the framer made of a stream: the requests (head | body), then "need more" or the error.
struct Outcome {
  QList<QByteArray> requests;
  int error = 0;
  qsizetype leftOver = 0;
  bool operator==(const Outcome&) const = default;
};

// One Feed can complete several requests, so Next is called until it has none left. Stopping at an
// error is needed as well: Next would repeat it forever.
void Drain(HTTPRequestFramer& framer, Outcome& out) {
  while (true) {
    const HTTPFrame frame = framer.Next();
    if (frame.kind == HTTPFrame::kNeedMore) break;
    if (frame.kind == HTTPFrame::kError) {
      out.error = frame.status;
      break;
    }
    out.requests.append(frame.head + "|" + frame.body);
  }
}

// The cuts are rising offsets into the stream: {3, 5} on 8 bytes feeds bytes 0-2, 3-4 and 5-7. An
// empty list feeds the whole stream at once.
Outcome FeedInPieces(const QByteArray& stream, const QList<qsizetype>& cuts) {
  HTTPRequestFramer framer;
  Outcome out;
  qsizetype from = 0;
  for (qsizetype cut : cuts) {
    framer.Feed(stream.mid(from, cut - from));
    from = cut;
    Drain(framer, out);
    // Returning here leaves leftOver at 0, while an error in the last piece records what is
    // buffered. That is why leftOver is compared for error-free samples alone.
    if (out.error) return out;
  }
  framer.Feed(stream.mid(from));
  Drain(framer, out);
  out.leftOver = framer.Buffered();
  return out;
}

const QByteArray kGet = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const QByteArray kPost = "POST /input?a=1 HTTP/1.1\r\nContent-Length: 10\r\n\r\nb=2&c=3456";
// The head comes back without the blank line that ends it, so the expected text stops after the
// last header's value.
const QByteArray kPostHead = "POST /input?a=1 HTTP/1.1\r\nContent-Length: 10";

TEST(HTTPRequestFramer, EverySplitPointGivesTheSameRequests) {
  struct Sample {
    const char* name;
    QByteArray stream;
    Outcome expected;
  };
  // The short body leaves 41 bytes waiting: 15 for the request line, 2 for its line end, 17 for
  // the header, 4 for the end of the head and 3 of the body. The head is not consumed before its
  // body is complete.
  const Sample samples[] = {
      {"short body waits", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc", {{}, 0, 41}},
      {"exact body", kPost, {{kPostHead + "|b=2&c=3456"}, 0, 0}},
      {"long body is the next request",
       kPost + kGet,
       {{kPostHead + "|b=2&c=3456", "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1|"}, 0, 0}},
      {"negative length", "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\nabc", {{}, 400, 0}},
      {"huge length", "POST / HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n", {{}, 413, 0}},
  };
  for (const Sample& s : samples) {
    const Outcome whole = FeedInPieces(s.stream, {});
    EXPECT_EQ(whole.requests, s.expected.requests) << s.name;
    EXPECT_EQ(whole.error, s.expected.error) << s.name;
    if (!s.expected.error) {
      EXPECT_EQ(whole.leftOver, s.expected.leftOver) << s.name;
    }
    // Cuts run from 1 to one before the end, so neither piece is empty and a cut also falls inside
    // each line end and number.
    for (qsizetype cut = 1; cut < s.stream.size(); ++cut) {
      const Outcome split = FeedInPieces(s.stream, {cut});
      EXPECT_EQ(split.requests, whole.requests) << s.name << " cut at " << cut;
      EXPECT_EQ(split.error, whole.error) << s.name << " cut at " << cut;
    }
    QList<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < s.stream.size(); ++cut) everyByte.append(cut);
    const Outcome bytes = FeedInPieces(s.stream, everyByte);
    EXPECT_EQ(bytes.requests, whole.requests) << s.name << " byte by byte";
    EXPECT_EQ(bytes.error, whole.error) << s.name << " byte by byte";
  }
}

TEST(HTTPRequestFramer, ReportsTheNumbersOfEachPass) {
  HTTPRequestFramer framer;
  // 5 bytes of "GET /", 26 of path, 9 of version, 2 of line end and 18 of header make the 60.
  const QByteArray head60 = "GET /" + QByteArray(26, 'p') + " HTTP/1.1\r\nContent-Length: 10";
  ASSERT_EQ(head60.size(), 60);
  framer.Feed(head60 + "\r\n\r\n12345");
  HTTPFrame waiting = framer.Next();
  EXPECT_EQ(waiting.kind, HTTPFrame::kNeedMore);
  EXPECT_TRUE(waiting.waitingForBody);
  EXPECT_EQ(waiting.headLength, 60);
  framer.Feed("67890");
  const HTTPFrame done = framer.Next();
  ASSERT_EQ(done.kind, HTTPFrame::kRequest);
  // 60 bytes of head, 4 that end it and 10 of body make 74. headLength leaves those 4 out, while
  // consumed includes them.
  EXPECT_EQ(done.buffered, 74);
  EXPECT_EQ(done.headLength, 60);
  EXPECT_EQ(done.consumed, 74);
  EXPECT_TRUE(done.announcedLength);
  EXPECT_EQ(done.body, "1234567890");

  HTTPRequestFramer partial;
  partial.Feed("GET / HT");
  // -1 means that the end of the head has not been seen, as against 0 for a head that is empty.
  EXPECT_EQ(partial.Next().headLength, -1);
}

TEST(HTTPRequestFramer, RefusesWhatItCannotFrameSafely) {
  // Two lengths are refused even when they agree, and a length too big for 64 bits is still 413,
  // not 400. Transfer-Encoding gives 501 whatever its value, also beside a valid Content-Length.
  // The last stream has no end of head but is already too long for one to be allowed.
  const std::pair<QByteArray, int> cases[] = {
      {"POST / HTTP/1.1\r\nContent-Length: abc\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1, 2\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-length: 3\r\n\r\nabc", 400},
      {"POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413},
      // A NUL or a lone CR in the head: readers that end a line or a value there disagree.
      {QByteArrayLiteral("GET / HTTP/1.1\r\nX-Name: a\0b\r\n\r\n"), 400},
      {QByteArrayLiteral("GET /\0 HTTP/1.1\r\nHost: x\r\n\r\n"), 400},
      {"GET / HTTP/1.1\rHost: x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost: x\rX-Forwarded-For: y\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost: x\r\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
      {"POST / HTTP/1.1\r\ntransfer-encoding: identity\r\nContent-Length: 1\r\n\r\nx", 501},
      {"GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n", 431},
      {QByteArray(HTTPRequestFramer::kMaxHeadBytes + 4, 'a'), 431},
  };
  for (const auto& [stream, status] : cases) {
    HTTPRequestFramer framer;
    framer.Feed(stream);
    const HTTPFrame frame = framer.Next();
    EXPECT_EQ(frame.kind, HTTPFrame::kError) << stream.left(80).toStdString();
    EXPECT_EQ(frame.status, status) << stream.left(80).toStdString();
    EXPECT_TRUE(framer.Failed());
    EXPECT_EQ(framer.Next().status, status);  // stays failed
  }
  HTTPRequestFramer largest;
  // The largest body allowed: one byte more is refused in the table above.
  largest.Feed("POST / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + QByteArray(65536, 'x'));
  EXPECT_EQ(largest.Next().kind, HTTPFrame::kRequest);
  HTTPRequestFramer longHead;
  // The text before the filler is 19 bytes long, so the head is exactly kMaxHeadBytes.
  longHead.Feed("GET / HTTP/1.1\r\nX: " + QByteArray(HTTPRequestFramer::kMaxHeadBytes - 19, 'a') + "\r\n\r\n");
  EXPECT_EQ(longHead.Next().kind, HTTPFrame::kRequest);
}

TEST(HTTPRequestFramer, ALeadingBlankLineWaitsAndRoomIsBounded) {
  HTTPRequestFramer framer;
  // The end-of-head mark sits at offset 0, so the head has length 0. The framer does not skip on
  // to the GET behind it: 4 + 14 + 4 = 22 bytes stay buffered and are taken off the room.
  framer.Feed("\r\n\r\nGET / HTTP/1.1\r\n\r\n");
  const HTTPFrame frame = framer.Next();
  EXPECT_EQ(frame.kind, HTTPFrame::kNeedMore);
  EXPECT_EQ(frame.headLength, 0);
  EXPECT_EQ(framer.Buffered(), 22);
  EXPECT_EQ(framer.Room(), HTTPRequestFramer::kMaxRequestBytes - 22);
}

}  // namespace
