#include "windows/FavoritesExchangeFile.h"

#include <QFile>
#include <QLocale>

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

// Keeps the first kMaxImportEntries "item" records of a whole part; answers how many were dropped.
qsizetype KeepFirstEntries(QByteArray& part) {
  KeyList list = BinaryList();
  list.AddData(part);
  if (list.ItemCount() <= kMaxImportEntries) return 0;
  KeyList kept = BinaryList();
  QByteArray key, value;
  qsizetype entries = 0, refused = 0;
  for (int i = 0; i <= list.BinUbound(); ++i) {
    list.BinGetItem(i, key, value);
    const bool entry = KeyList::KeysEqual(key, "item");
    if (entry && entries >= kMaxImportEntries) {
      ++refused;
      continue;
    }
    if (entry) ++entries;
    kept.AddItem(key, value);
  }
  part = kept.GetData();
  return refused;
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
  if (announced > quint64(kMaxContentBytes)) return {};
  // A length of 0 ("unknown") or a false one must not let the stream grow past the cap either.
  QByteArray content = zlib::zlibUncompressWithHeader(bytes, kMaxContentBytes);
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
  Parts damaged;
  damaged.damaged = true;
  if (fileBytes.size() > kMaxFileBytes) return damaged;
  // An empty ".db" file is an empty list, as an older version could leave it.
  if (withoutEnvelope && fileBytes.isEmpty()) return {};
  const QByteArray content = withoutEnvelope ? fileBytes.toByteArray() : Unwrap(fileBytes);
  if (!IsWholeList(content)) return damaged;
  KeyList list = BinaryList();
  list.AddData(content);
  Parts parts{list.GetItem("radio"), list.GetItem("tunemark")};
  for (const QByteArray* part : {&parts.radio, &parts.tunemark}) {
    if (!part->isEmpty() && !IsWholePart(*part)) return damaged;
  }
  for (QByteArray* part : {&parts.radio, &parts.tunemark}) {
    if (!part->isEmpty()) parts.refused += KeepFirstEntries(*part);
  }
  return parts;
}

bool ReadWhole(const QString& path, QByteArray& bytes, bool* tooLarge) {
  bytes.clear();
  if (tooLarge) *tooLarge = false;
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
  if (bytes.size() > kMaxFileBytes) {
    bytes.clear();
    if (tooLarge) *tooLarge = true;
  }
  return true;
}

QString RefusedMessage(qsizetype refused) {
  if (refused <= 0) return {};
  return QStringLiteral("%1 %2 beyond the first %3 of a list %4 not imported.")
      .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(refused), refused == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
           QLocale(QLocale::English, QLocale::UnitedStates).toString(kMaxImportEntries), refused == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

QString ResultMessage(const QStringList& imported, qsizetype refused, bool damaged) {
  if (damaged) return QStringLiteral("Nothing was imported. The file is damaged or is not an export of favorites.");
  QString message = imported.isEmpty()
                        ? QStringLiteral("Nothing was imported. The file may contain items which you did not wish to import.")
                        : imported.join(QStringLiteral(" and ")) + QStringLiteral(" were imported.");
  if (refused > 0) message += QLatin1Char(' ') + RefusedMessage(refused);
  return message;
}

QString DamagedFilesMessage(qsizetype files) {
  if (files <= 0) return {};
  return files == 1 ? QStringLiteral("1 file was damaged or not an export of favorites, and nothing of it was imported.")
                    : QStringLiteral("%1 files were damaged or not exports of favorites, and nothing of them was imported.")
                          .arg(files);
}

QString ConfirmBatchMessage(qsizetype files) {
  return QStringLiteral("Are you sure you'd like to import all ") + QString::number(files) + QStringLiteral(" files?");
}

}  // namespace FavoritesExchangeFile
