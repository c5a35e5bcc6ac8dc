#include "remote/http/HTTPRequestFramer.h"

#include <QByteArrayView>
#include <algorithm>

#include "remote/http/HTTPMessage.h"

namespace {

// The value of a header line "Name: value" if its name is `name` (letter case ignored), blanks
// and tabs around the value removed.
bool HeaderValue(const QByteArray& line, const char* name, QByteArray* value) {
  const qsizetype colon = line.indexOf(':');
  if (colon <= 0 || line.left(colon).compare(name, Qt::CaseInsensitive) != 0) return false;
  *value = line.mid(colon + 1).trimmed();
  return true;
}

// A NUL anywhere in the head, or a CR that no LF follows, is a head no sound client sends: each
// reader between the peer and the handler may end a line or a value at a different place there,
// which is how a header gets slipped past a check that reads the head otherwise.
bool HasStrayBytes(QByteArrayView head) {
  if (head.contains('\0')) return true;
  for (qsizetype at = head.indexOf('\r'); at >= 0; at = head.indexOf('\r', at + 1)) {
    if (at + 1 >= head.size() || head[at + 1] != '\n') return true;
  }
  return false;
}

// A header line is a name (a token), the colon straight after it, and a value of visible
// characters, blanks and tabs. A line that starts with a blank (a value folded onto the next line,
// which the newer HTTP forbids), a blank before the colon or a control character in the value is
// read one way by this server and another by a proxy before it: "Content-Length : 5" would be a
// length to one and none to the other.
bool IsFieldLine(QByteArrayView line) {
  const qsizetype colon = line.indexOf(':');
  if (colon <= 0 || !HTTPMessage::IsToken(line.first(colon))) return false;
  return std::all_of(line.cbegin() + colon + 1, line.cend(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
  });
}

// Whether any line after the request line is no header line.
bool HasBadFieldLine(QByteArrayView head) {
  qsizetype from = head.indexOf(QByteArrayView("\r\n"));
  while (from >= 0) {
    from += 2;
    const qsizetype end = head.indexOf(QByteArrayView("\r\n"), from);
    if (!IsFieldLine(head.sliced(from, (end < 0 ? head.size() : end) - from))) return true;
    from = end;
  }
  return false;
}

bool AllDigits(const QByteArray& text) {
  if (text.isEmpty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

HTTPFrame HTTPRequestFramer::Fail(HTTPFrame frame, int status) {
  failedStatus_ = status;
  frame.kind = HTTPFrame::kError;
  frame.status = status;
  return frame;
}

bool HTTPRequestFramer::ReadLength(const QByteArray& head, qint64* length, bool* announced, int* status) const {
  *length = 0;
  *announced = false;
  int lengthLines = 0;
  qsizetype from = head.indexOf("\r\n");
  while (from >= 0) {
    from += 2;
    const qsizetype end = head.indexOf("\r\n", from);
    const QByteArray line = head.mid(from, end < 0 ? -1 : end - from);
    from = end;
    QByteArray value;
    if (HeaderValue(line, "Transfer-Encoding", &value)) {
      *status = 501;
      return false;
    }
    if (!HeaderValue(line, "Content-Length", &value)) continue;
    if (++lengthLines > 1 || !AllDigits(value)) {
      *status = 400;
      return false;
    }
    // More digits than a body of the largest size can have is too large, whatever their value.
    if (value.size() > 7 || value.toLongLong() > kMaxBodyBytes) {
      *status = 413;
      return false;
    }
    *length = value.toLongLong();
    *announced = true;
  }
  return true;
}

HTTPFrame HTTPRequestFramer::Next() {
  HTTPFrame frame;
  frame.buffered = buffer_.size();
  if (failedStatus_) return Fail(frame, failedStatus_);

  if (headLength_ < 0) {
    // The end of head may straddle what was searched before and what came since.
    const qsizetype at = buffer_.indexOf("\r\n\r\n", qMax<qsizetype>(0, scanned_ - 3));
    if (at < 0) {
      scanned_ = buffer_.size();
      if (buffer_.size() >= kMaxHeadBytes + 4) return Fail(frame, 431);
      return frame;
    }
    if (at > kMaxHeadBytes) return Fail(frame, 431);
    headLength_ = at;
    total_ = -1;
    const QByteArrayView head = QByteArrayView(buffer_).first(headLength_);
    if (HasStrayBytes(head) || HasBadFieldLine(head)) return Fail(frame, 400);
    if (headLength_ > 0) {
      qint64 length = 0;
      int status = 0;
      if (!ReadLength(buffer_.left(headLength_), &length, &announced_, &status)) return Fail(frame, status);
      total_ = announced_ ? headLength_ + 4 + length : headLength_ + 4;
    }
  }
  frame.headLength = headLength_;
  frame.announcedLength = announced_;
  // A buffer that starts with a blank line holds no request; it waits, as a head still arriving does.
  if (headLength_ == 0) return frame;
  if (buffer_.size() < total_) {
    frame.waitingForBody = true;
    return frame;
  }
  frame.kind = HTTPFrame::kRequest;
  frame.head = buffer_.left(headLength_);
  frame.body = buffer_.mid(headLength_ + 4, total_ - headLength_ - 4);
  frame.consumed = total_;
  buffer_.remove(0, total_);
  headLength_ = -1;
  scanned_ = 0;
  total_ = -1;
  announced_ = false;
  return frame;
}
