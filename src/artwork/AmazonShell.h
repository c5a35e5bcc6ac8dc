#pragma once
#include "platform/HttpClient.h"

// One web-shop search on its way: the signed GET of the item search. Its reply is outside input, so
// it is taken only up to 1 MiB and within a transfer time-out; whatever the outcome, the search's
// step machine goes on with the body of a whole 2xx reply, or with nothing.
class AmazonShell : public HttpClient {
 public:
  static constexpr qint64 kMaxReplyBytes = 1024 * 1024;
  static constexpr int kTimeoutMs = 20'000;

  explicit AmazonShell(QObject* parent = nullptr);

 private:
  void Completed(const HttpReply& reply);
};
