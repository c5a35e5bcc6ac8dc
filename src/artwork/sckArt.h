#pragma once
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QUrl>

#include "platform/HttpClient.h"

// One art download into the art cache. The body goes to "<file>.part" and takes the cache file's
// name only when the reply was a whole 2xx answer whose body reads as a picture, so an error page,
// a cut-off body or a refused transfer never becomes "art": the part file is deleted and Error is
// raised instead. Closing (or destroying) the socket drops the transfer and its part file.
class sckArt : public QObject {
  Q_OBJECT
 public:
  // The largest picture taken.
  static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

  explicit sckArt(QObject* parent = nullptr);

  // Starts the GET of `address` into `file`; the headers set now go with it. The address came
  // from a reply of `namedBy`, and is judged as HttpClient judges such addresses.
  void Get(const QUrl& address, const QFileInfo& file, const QUrl& namedBy);
  void Close();
  HttpClient& client() { return client_; }

  // The part file beside a cache file.
  static QString PartPath(const QFileInfo& file);
  // Whether `name` is the name PartPath gives a picture's file (see ITunesArtModule::IsPictureName).
  static bool IsPartName(const QString& name);
  // Whether the file holds a picture that can be read.
  static bool HoldsPicture(const QString& path);

 signals:
  void DownloadComplete(const QString& address, int status, const QFileInfo& file);
  void ReceiveProgress(qint64 received, qint64 total);
  void Error(int code);

 private:
  void OnFinished(const HttpReply& reply);

  HttpClient client_;
  QFileInfo target_;
};
