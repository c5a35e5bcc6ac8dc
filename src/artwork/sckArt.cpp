/*
 * Downloads a picture into a part file beside its target and renames it once the reply has proved
 * good. Get notes the target and starts the client; OnFinished checks transfer, status and content
 * in that order, then raises DownloadComplete or Error. There is one target at a time.
 */
#include "artwork/sckArt.h"

#include <QFile>
#include <QImageReader>

#include "artwork/ITunesArtModule_Cache.h"

sckArt::sckArt(QObject* parent) : QObject(parent), client_(this) {
  client_.SetMaxBodyBytes(kMaxPictureBytes);
  connect(&client_, &HttpClient::Progress, this, &sckArt::ReceiveProgress);
  connect(&client_, &HttpClient::Finished, this, &sckArt::OnFinished);
}

namespace {
const QString kPartSuffix = QStringLiteral(".part");
}  // namespace

QString sckArt::PartPath(const QFileInfo& file) { return file.absoluteFilePath() + kPartSuffix; }

bool sckArt::IsPartName(const QString& name) {
  return name.endsWith(kPartSuffix) && ITunesArtModule::IsPictureName(name.chopped(kPartSuffix.size()));
}

bool sckArt::HoldsPicture(const QString& path) {
  QImageReader reader(path);
  // The content has to decide, since a part file's name ends in ".part" and tells nothing of the
  // format.
  reader.setDecideFormatFromContent(true);
  return !reader.read().isNull();
}

void sckArt::Get(const QUrl& address, const QFileInfo& file, const QUrl& namedBy) {
  target_ = file;
  client_.GetToFile(address, PartPath(file), namedBy);
}

void sckArt::Close() { client_.Close(); }

void sckArt::OnFinished(const HttpReply& reply) {
  // The client deletes the part file of a failed transfer itself.
  if (!reply.Transferred()) {
    emit Error(int(reply.error));
    return;
  }
  const QString part = reply.file;
  if (!reply.StatusOk() || !HoldsPicture(part)) {
    QFile::remove(part);
    // The code is the HTTP status here, so a 200 whose body is no picture raises Error(200).
    emit Error(reply.status);
    return;
  }
  const QString path = target_.absoluteFilePath();
  // QFile::rename does not overwrite, so an older file has to go first.
  QFile::remove(path);
  if (!QFile::rename(part, path)) {
    QFile::remove(part);
    emit Error(int(HttpReply::Error::File));
    return;
  }
  emit DownloadComplete(reply.url.toString(), reply.status, QFileInfo(path));
}
