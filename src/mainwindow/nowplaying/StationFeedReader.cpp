/*
 * Runs at most one background fetch and holds its outcome until the poll collects it. Request
 * starts the client, Finished stores the text and, after a failure, sets the wait, and Take hands
 * the result out once. The reader is a child of the window, which therefore can find it and
 * deletes it.
 */
#include "mainwindow/nowplaying/StationFeedReader.h"

#include <utility>

#include "platform/Clock.h"

StationFeedReader::StationFeedReader(QObject* parent) : QObject(parent) {
  client_.SetTimeoutMs(kTimeoutMs);
  client_.SetDeadlineMs(kTimeoutMs);
  connect(&client_, &HttpClient::Finished, this, &StationFeedReader::Finished);
}

StationFeedReader& StationFeedReader::Of(QObject* window) {
  if (StationFeedReader* reader = Existing(window)) return *reader;
  return *new StationFeedReader(window);
}

StationFeedReader* StationFeedReader::Existing(const QObject* window) {
  return window ? window->findChild<StationFeedReader*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void StationFeedReader::Request(const QUrl& feed, const QString& userAgent) {
  // A retry time of 0 means no wait; only a failed reply sets one.
  if (client_.Busy() || (retryAtTicks_ != 0 && Ticks() < retryAtTicks_)) return;
  retryAtTicks_ = 0;
  client_.ClearRequestHeaders();
  client_.SetRequestHeader("User-Agent", userAgent.toUtf8());
  client_.Get(feed);
}

std::optional<QString> StationFeedReader::Take() { return std::exchange(arrived_, std::nullopt); }

void StationFeedReader::Drop() {
  client_.Close();
  arrived_.reset();
}

void StationFeedReader::Finished(const HttpReply& reply) {
  const bool ok = reply.Ok() && !reply.body.isEmpty();
  if (!ok) retryAtTicks_ = Ticks() + kRetryAfterFailureTicks;
  arrived_ = ok ? QString::fromUtf8(reply.body) : QString();
}
