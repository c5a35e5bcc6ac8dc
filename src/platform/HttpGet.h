#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

// A synchronous HTTP GET with a time-out, for the few web reads that their callers wait for in
// line. It blocks the calling thread (no event loop runs meanwhile, so nothing re-enters the
// caller) for at most `timeoutMs` in all: connecting, sending and reading.
namespace HttpGet {

struct Reply {
  bool ok = false;  // a complete 2xx reply arrived in time
  int status = 0;   // the status code, 0 when none was read
  QByteArray body;  // empty unless ok
};

// Plain "http://" addresses only; anything else fails at once. `userAgent` goes out as the
// request's User-Agent header. A reply shorter than its Content-Length fails.
Reply Get(const QUrl& url, const QString& userAgent, int timeoutMs);

}  // namespace HttpGet
