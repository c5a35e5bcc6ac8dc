#include "lyrics/DroppedText.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

#include "core/FileTypes1.h"

namespace DroppedText {

Offer Inspect(const QMimeData* item) {
  Offer offer;
  if (!item) return offer;
  offer.text = item->hasText();
  // Only the first entry of a drag counts.
  const QList<QUrl> urls = item->hasUrls() ? item->urls() : QList<QUrl>();
  if (!urls.isEmpty() && urls.front().isLocalFile()) {
    const QString path = urls.front().toLocalFile();
    const QFileInfo entry(path);
    if (!entry.isDir() && FileTypes1::Text().Accepts(entry.fileName())) {
      offer.file = true;
      offer.path = path;
    } else {
      // The text of such a drag is the file's path, which must not become the lyrics.
      offer.other = true;
      offer.text = false;
    }
  }
  return offer;
}

QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  if (!utf8.hasError()) return text;  // the decoder drops a leading byte-order mark itself
  return QString::fromLatin1(bytes);
}

std::optional<QString> ReadFile(const QString& path) {
  const QFileInfo info(path);
  // isFile() follows a link to its target, so a link to a FIFO is refused too.
  if (!info.isFile() || info.size() > kMaxFileBytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Read one byte past the limit: a file that grew since it was looked at is still refused.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) return std::nullopt;
  return Decode(bytes);
}

std::optional<QString> Take(const QMimeData* item) {
  const Offer offer = Inspect(item);
  if (offer.file) return ReadFile(offer.path);
  if (offer.text) return item->text();
  return QString();
}

}  // namespace DroppedText
