#include "windows/FavoritesExchangeFile.h"

#include <QFile>

#include "core/KeyList.h"
#include "core/ZlibModule.h"

namespace FavoritesExchangeFile {

namespace {

constexpr qint64 kReadPieceBytes = 64 * 1024;

KeyList BinaryList() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  return list;
}

// A binary list whose every record ends inside it: nothing cut short, nothing after the last one.
bool IsWholeList(QByteArrayView data) {
  return !data.isEmpty() && KeyList::CompleteRecordsLength(data) == data.size();
}

// A part of the file: a whole list whose "item" records are whole lists too (a station or a song).
bool IsWholePart(const QByteArray& part) {
  if (!IsWholeList(part)) return false;
  KeyList list = BinaryList();
  list.AddData(part);
  QByteArray key, value;
  for (int i = 0; i <= list.BinUbound(); ++i) {
    list.BinGetItem(i, key, value);
    if (KeyList::KeysEqual(key, "item") && !IsWholeList(value)) return false;
  }
  return true;
}

quint64 EnvelopeLength(QByteArrayView bytes) {
  quint64 length = 0;
  for (int i = kEnvelopeHeaderBytes - 1; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  return length;
}

// The content inside the envelope, or "" when the envelope is not to be believed.
QByteArray Unwrap(QByteArrayView bytes) {
  if (bytes.size() < kEnvelopeHeaderBytes || bytes.size() > kMaxFileBytes) return {};
  const quint64 announced = EnvelopeLength(bytes);
  if (announced > quint64(zlib::kMaxUncompressedSize)) return {};
  QByteArray content = zlib::zlibUncompressWithHeader(bytes);
  // A length of 0 means "unknown" to the reader; any other must be what the stream holds.
  if (announced != 0 && quint64(content.size()) != announced) return {};
  return content;
}

}  // namespace

QByteArray Build(const std::optional<QByteArray>& radio, const std::optional<QByteArray>& tunemark) {
  KeyList list = BinaryList();
  if (radio) list.AddItem("radio", *radio);
  if (tunemark) list.AddItem("tunemark", *tunemark);
  return zlib::zlibCompressWithHeader(list.GetData());
}

bool IsWithoutEnvelope(const QString& fileName) { return fileName.endsWith(QLatin1String(".db"), Qt::CaseInsensitive); }

Parts Read(QByteArrayView fileBytes, bool withoutEnvelope) {
  if (fileBytes.size() > kMaxFileBytes) return {};
  const QByteArray content = withoutEnvelope ? fileBytes.toByteArray() : Unwrap(fileBytes);
  if (!IsWholeList(content)) return {};
  KeyList list = BinaryList();
  list.AddData(content);
  Parts parts{list.GetItem("radio"), list.GetItem("tunemark")};
  for (const QByteArray* part : {&parts.radio, &parts.tunemark}) {
    if (!part->isEmpty() && !IsWholePart(*part)) return {};
  }
  return parts;
}

bool ReadWhole(const QString& path, QByteArray& bytes) {
  bytes.clear();
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  // In pieces up to the limit: a device or a file that grows must not fill the memory.
  while (bytes.size() <= kMaxFileBytes) {
    const QByteArray piece = in.read(kReadPieceBytes);
    if (piece.isEmpty()) {
      if (in.error() != QFileDevice::NoError) {
        bytes.clear();
        return false;
      }
      break;
    }
    bytes += piece;
  }
  if (bytes.size() > kMaxFileBytes) bytes.clear();
  return true;
}

QString ResultMessage(const QStringList& imported) {
  if (imported.isEmpty()) {
    return QStringLiteral("Nothing was imported. The file may contain items which you did not wish to import.");
  }
  return imported.join(QStringLiteral(" and ")) + QStringLiteral(" were imported.");
}

QString ConfirmBatchMessage(qsizetype files) {
  return QStringLiteral("Are you sure you'd like to import all ") + QString::number(files) + QStringLiteral(" files?");
}

}  // namespace FavoritesExchangeFile
