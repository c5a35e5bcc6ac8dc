/*
 * Performs one blocking HTTP GET over a plain socket and hands back a body only when a whole 2xx
 * answer came. The request is sent first, then the answer gathers in one buffer; once its blank
 * line shows up, the head is parsed for the status and the length that decide when reading ends.
 * One deadline is shared by connecting, sending and reading, so a wait gets only the time the
 * earlier ones left. Failures return early with ok still false.
 */
#include "platform/HttpGet.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace HttpGet {

namespace {

struct Head {
  int status = 0;
  qint64 contentLength = -1;  // -1: read until the server closes
};

// The status line and the headers, up to the blank line.
Head ParseHead(const QByteArray& head) {
  Head h;
  const QList<QByteArray> lines = head.split('\n');
  if (lines.isEmpty()) return h;
  const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
  if (statusLine.size() >= 2 && statusLine[0].startsWith("HTTP/")) h.status = statusLine[1].toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    if (line.left(colon).trimmed().toLower() == "content-length") {
      bool ok = false;
      const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
      // A malformed or negative length is ignored; with no valid one, -1 stays and the body runs
      // until the server closes.
      if (ok && length >= 0) h.contentLength = length;
    }
  }
  return h;
}

QByteArray RequestText(const QUrl& url, const QString& userAgent) {
  QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
  if (path.isEmpty()) path = "/";
  if (url.hasQuery()) path += '?' + url.query(QUrl::FullyEncoded).toUtf8();
  QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
  if (url.port() != -1) host += ':' + QByteArray::number(url.port());
  // HTTP/1.0 and "close": the reply comes whole, never in chunks, and ends with the connection.
  QByteArray request = "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\n";
  // Header lines cannot carry line breaks.
  QString agent = userAgent;
  agent.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  if (!agent.isEmpty()) request += "User-Agent: " + agent.toUtf8() + "\r\n";
  request += "Accept: */*\r\nConnection: close\r\n\r\n";
  return request;
}

}  // namespace

Reply Get(const QUrl& url, const QString& userAgent, int timeoutMs) {
  Reply reply;
  if (!url.isValid() || url.scheme().toLower() != u"http" || url.host().isEmpty()) return reply;
  const QDeadlineTimer deadline(std::max(0, timeoutMs));
  QTcpSocket socket;
  socket.connectToHost(url.host(), quint16(url.port(80)));
  if (!socket.waitForConnected(int(deadline.remainingTime()))) return reply;
  socket.write(RequestText(url, userAgent));
  // write() may only queue the bytes; with no event loop running, these waits push them out.
  while (socket.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime()))) return reply;
  }
  QByteArray data;
  qsizetype headEnd = -1;
  Head head;
  for (;;) {
    data += socket.readAll();
    if (headEnd < 0) {
      headEnd = data.indexOf("\r\n\r\n");
      if (headEnd >= 0) head = ParseHead(data.left(headEnd));
    }
    // The 4 is the length of the blank-line marker: with headEnd 100 and a content length of 50,
    // reading stops once 154 bytes are in.
    if (headEnd >= 0 && head.contentLength >= 0 && data.size() - headEnd - 4 >= head.contentLength) break;
    if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) break;
    if (deadline.hasExpired()) return reply;
    if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
      // Either the time is up or the server closed the connection; what was read is looked at.
      data += socket.readAll();
      // Still connected means the time ran out; a closed connection can be the normal end of a
      // body without a length.
      if (socket.state() == QAbstractSocket::ConnectedState) return reply;
      if (headEnd < 0) {
        headEnd = data.indexOf("\r\n\r\n");
        if (headEnd >= 0) head = ParseHead(data.left(headEnd));
      }
      break;
    }
  }
  if (headEnd < 0) return reply;
  // Set before the checks below, so a cut-short or non-2xx reply still reports its status.
  reply.status = head.status;
  QByteArray body = data.mid(headEnd + 4);
  if (head.contentLength >= 0) {
    if (body.size() < head.contentLength) return reply;  // cut short
    body.truncate(head.contentLength);
  }
  if (head.status < 200 || head.status > 299) return reply;
  reply.ok = true;
  reply.body = body;
  return reply;
}

}  // namespace HttpGet
