#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/HttpClient.h"

// Reads the feed station's now-playing record in the background, so that a slow or silent feed
// never holds the window: one read at a time, its reply kept until the track parse takes it at a
// later status poll. After a failed read (no whole 2xx reply with a body in time) no new read
// starts for kRetryAfterFailureTicks: a feed that is down is not asked at every poll.
class StationFeedReader : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTimeoutMs = 2000;
  static constexpr qint64 kRetryAfterFailureTicks = 10 * 60;

  explicit StationFeedReader(QObject* parent = nullptr);

  // The reader that `window` holds, made at the first call; null from Existing when there is none.
  static StationFeedReader& Of(QObject* window);
  static StationFeedReader* Existing(const QObject* window);

  // Starts a read of `feed`, unless one is under way or a failure is too recent.
  void Request(const QUrl& feed, const QString& userAgent);
  // The body of a read that has ended since the last Take ("" for a failed one); nullopt when
  // none has.
  std::optional<QString> Take();
  // Drops the read under way and a reply not taken yet (the failure wait stays).
  void Drop();
  bool Reading() const { return client_.Busy(); }

 private:
  void Finished(const HttpReply& reply);

  HttpClient client_;
  std::optional<QString> arrived_;
  qint64 retryAtTicks_ = 0;
};
