#pragma once
#include <QByteArray>

// What one pass of the framer found.
struct HTTPFrame {
  enum Kind { kNeedMore, kRequest, kError };
  Kind kind = kNeedMore;
  // For kError: the status to answer with before closing (400, 413, 431, 501).
  int status = 0;
  // The request line and header lines without the blank line, and the body.
  QByteArray head;
  QByteArray body;
  // For the log: bytes buffered at the start of the pass, the head's length (-1 while no end of
  // head has arrived) and the bytes the request took.
  qint64 buffered = 0;
  qint64 headLength = -1;
  qint64 consumed = 0;
  // Whether the head announced a body length; with kNeedMore, whether the body is what is missing.
  bool announcedLength = false;
  bool waitingForBody = false;
};

// Cuts the bytes of a connection into requests: a head up to the first blank line and, where
// "Content-Length" announces one, a body of that length. The connection feeds it what arrives and
// asks for the next request until it needs more.
//
// Each request is bounded: a head of at most kMaxHeadBytes (else 431) and a body of at most
// kMaxBodyBytes (else 413). A head holding a NUL, or a CR that ends no line, is refused (400), and so
// is a line after the request line that is no plain "Name: value" header line (a folded line, a
// blank before the colon, a control character in the value), and a length that is not plain digits
// or is given twice; any Transfer-Encoding is refused too
// (501): the server reads no chunked bodies, and guessing where a head's line or a body ends is how
// requests get smuggled past it. After an error the framer stays failed.
//
// Bytes already searched are not searched again when more arrive, so a peer sending a byte at a
// time costs one pass over its bytes, not one per byte.
class HTTPRequestFramer {
 public:
  static constexpr qsizetype kMaxHeadBytes = 8 * 1024;
  static constexpr qint64 kMaxBodyBytes = 64 * 1024;
  static constexpr qsizetype kMaxRequestBytes = kMaxHeadBytes + 4 + kMaxBodyBytes;

  void Feed(const QByteArray& bytes) { buffer_.append(bytes); }
  // One pass: a whole request (taken out of the buffer), the need for more bytes, or an error.
  HTTPFrame Next();

  qsizetype Buffered() const { return buffer_.size(); }
  // How many more bytes may be fed before the buffer holds a request's largest size.
  qsizetype Room() const { return buffer_.size() >= kMaxRequestBytes ? 0 : kMaxRequestBytes - buffer_.size(); }
  bool Failed() const { return failedStatus_ != 0; }

 private:
  HTTPFrame Fail(HTTPFrame frame, int status);
  // Reads "Content-Length" and "Transfer-Encoding" of the head; false with `status` on refusal.
  bool ReadLength(const QByteArray& head, qint64* length, bool* announced, int* status) const;

  QByteArray buffer_;
  qsizetype scanned_ = 0;  // bytes of buffer_ searched for the end of head so far
  qsizetype headLength_ = -1;
  qint64 total_ = -1;  // bytes the request takes, once its head is read; -1 without a length
  bool announced_ = false;
  int failedStatus_ = 0;
};
