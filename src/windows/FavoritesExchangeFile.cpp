#include "windows/FavoritesExchangeFile.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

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

// One record of a binary list, as views into the list's bytes.
struct Record {
  QByteArrayView key;
  QByteArrayView value;
};

// Calls `visit` with each record of a whole list in order, until it answers false. A file's content
// holds up to a hundred thousand records: they are looked at where they lie, never copied out one
// by one, so reading the file costs little more memory than its bytes and what is kept of them.
template <typename Visit>
void ForEachRecord(QByteArrayView list, Visit&& visit) {
  const int width = static_cast<unsigned char>(list[0]);
  for (qsizetype pos = 1; pos < list.size();) {
    const qsizetype keyLength = static_cast<unsigned char>(list[pos]);
    const qsizetype lengthAt = pos + 1 + keyLength;
    qsizetype valueLength = 0;
    for (int i = 0; i < width; ++i) valueLength = (valueLength << 8) | static_cast<unsigned char>(list[lengthAt + i]);
    const Record record{list.sliced(pos + 1, keyLength), list.sliced(lengthAt + width, valueLength)};
    if (!visit(record)) return;
    pos = lengthAt + width + valueLength;
  }
}

bool IsEntry(const Record& record) { return KeyList::KeysEqual(record.key, "item"); }

// The value of the first record with `key` in a whole list; empty when there is none.
QByteArrayView FirstValue(QByteArrayView list, QByteArrayView key) {
  QByteArrayView found;
  ForEachRecord(list, [&](const Record& record) {
    if (!KeyList::KeysEqual(record.key, key)) return true;
    found = record.value;
    return false;
  });
  return found;
}

// A part of the file: a whole list whose "item" records are whole lists too (a station or a song).
bool IsWholePart(QByteArrayView part) {
  if (!IsWholeList(part)) return false;
  bool whole = true;
  ForEachRecord(part, [&](const Record& record) {
    whole = !IsEntry(record) || IsWholeList(record.value);
    return whole;
  });
  return whole;
}

// A whole part with only its first kMaxImportEntries "item" records (its other records all kept);
// `refused` counts the entries left out.
QByteArray KeepFirstEntries(QByteArrayView part, qsizetype& refused) {
  qsizetype records = 0;
  ForEachRecord(part, [&](const Record&) { return ++records <= kMaxImportEntries; });
  refused = 0;
  if (records <= kMaxImportEntries) return part.toByteArray();
  // The kept records written in the form a list gives them: the narrowest width for the longest.
  qsizetype entries = 0, longest = 0;
  std::vector<Record> kept;
  ForEachRecord(part, [&](const Record& record) {
    if (IsEntry(record) && entries++ >= kMaxImportEntries) {
      ++refused;
    } else {
      kept.push_back(record);
      longest = std::max(longest, record.value.size());
    }
    return true;
  });
  const int width = KeyList::OptimalWidth(longest);
  QByteArray out(1, char(width));
  for (const Record& record : kept) {
    KeyList::AppendRecordHead(out, record.key, record.value.size(), width);
    out.append(record.value);
  }
  return out;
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
  const QByteArray unwrapped = withoutEnvelope ? QByteArray() : Unwrap(fileBytes);
  const QByteArrayView content = withoutEnvelope ? fileBytes : QByteArrayView(unwrapped);
  if (!IsWholeList(content)) return damaged;
  const QByteArrayView radio = FirstValue(content, "radio"), tunemark = FirstValue(content, "tunemark");
  for (const QByteArrayView part : {radio, tunemark}) {
    if (!part.isEmpty() && !IsWholePart(part)) return damaged;
  }
  Parts parts;
  const std::pair<QByteArrayView, QByteArray*> kept[] = {{radio, &parts.radio}, {tunemark, &parts.tunemark}};
  for (const auto& [part, out] : kept) {
    if (part.isEmpty()) continue;
    qsizetype refused = 0;
    *out = KeepFirstEntries(part, refused);
    parts.refused += refused;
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
