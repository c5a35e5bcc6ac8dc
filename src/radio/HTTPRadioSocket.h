#pragma once
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/HttpClient.h"
#include "radio/RadioListing.h"

class LargeList;

// The download of one level of the station directory, into the file "radio_list.tgz" in the cache
// folder: its progress shows in the list that waits for the level; when the body is complete it is
// decoded (gzip or plain), stored, and shown when the browser still shows that level. One instance
// serves every level; a new request drops the running one, and its callbacks always work for the
// latest request.
//
// The body is decoded and parsed off the window's thread; the level, text and records, is handed
// back to the window's thread, which stores and shows it (a large level's rows are built on a
// worker too, and the cache file is written there). A real level is a few kilobytes: one
// larger than kMaxDecodedBytes, however it came, is refused like a failed download.
//
// A transfer that fails, times out, grows too large or is answered with an error status stores
// nothing and shows "Couldn't Locate Tuning Service."; a body that does not decode shows the
// decompression message. Either way the download file is gone and no random play stays pending.
class HTTPRadioSocket : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kChunkBytes = 65'536;
  static constexpr qint64 kMaxDecodedBytes = qint64(4) * 1024 * 1024;
  // A compressed body is never larger than what it decodes to (but for a few header bytes).
  static constexpr qint64 kMaxDownloadBytes = kMaxDecodedBytes;
  static constexpr qint64 kRandomPlayWindowTicks = 240;
  static constexpr int kDefaultTimeoutMs = 30'000;

  // The list's texts while a level arrives: "Loading... " over "10kb of 100kb" with the bar at
  // 10 percent, or over "50kb" with no bar (-2) when the length is not announced.
  struct ProgressView {
    QString message;
    QString sub;
    int progress = -2;
  };
  static ProgressView ProgressFor(qint64 received, qint64 total);
  // The decoded text of a gzip file, or nullopt (with no partial text) when it does not decode,
  // is missing, or decodes to more than `maxBytes` (`tooLarge`, when given, tells the last apart).
  static std::optional<QByteArray> DecodeGzipFile(const QString& path, qint64 maxBytes = kMaxDecodedBytes,
                                                  bool* tooLarge = nullptr);
  static QString DownloadFile();

  // A downloaded body read into a level: its text and its records; or why not.
  struct LevelRead {
    enum class Outcome { Read, Damaged, TooLarge } outcome = Outcome::Damaged;
    QByteArray text;
    std::shared_ptr<const RadioListing::Level> level;
  };
  // Reads the file (gzip-decoded when `gzip`) into a level and deletes it. Safe off the window's
  // thread: it touches nothing but the file.
  static LevelRead ReadLevelFile(const QString& path, bool gzip, qint64 maxBytes = kMaxDecodedBytes);

  explicit HTTPRadioSocket(QObject* parent = nullptr);

  QString TargetID;  // the id as the browser asked for it; "" for the root
  QPointer<LargeList> TargetList;

  // Closes the running download and starts the request for level `targetId` into `list`.
  void Start(const QNetworkRequest& request, const QString& targetId, LargeList* list);
  void Close();
  // A download, or the reading and showing of one, is under way.
  bool Busy() const { return client_.Busy() || reading_; }
  // Whether the browser shows the level this socket downloads.
  bool BrowserAtOurListing() const;

  void Event_ReceiveProgress(qint64 received, qint64 total);
  void Event_DownloadComplete(const HttpReply& reply);

 private:
  void Failed(const QString& file);
  void Show(const ProgressView& view);
  void LevelReadDone(const LevelRead& read, bool playRandom);

  HttpClient client_;
  bool reading_ = false;
  quint64 generation_ = 0;  // a reading of an older download compares this
};
