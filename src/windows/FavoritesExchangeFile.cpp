/*
 * Writes and reads favorites exchange files and words the results of an import. Build packs up to
 * two lists into one binary KeyList and compresses it. Reading goes through
 * FavoritesExchangeReader, which Read feeds in one go and ReadFile piece by piece, and whose
 * Finish yields the Parts.
 */
#include "windows/FavoritesExchangeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "windows/FavoritesExchangeReader.h"

namespace FavoritesExchangeFile {

namespace {

constexpr qint64 kReadPieceBytes = 64 * 1024;

}  // namespace

// A list that is not given leaves its key out altogether, whereas one given but empty is still
// added under its key.
QByteArray Build(const std::optional<QByteArray>& radio, const std::optional<QByteArray>& tunemark) {
  KeyList list = KeyList::BinaryWriter();
  if (radio) list.AddItem("radio", *radio);
  if (tunemark) list.AddItem("tunemark", *tunemark);
  return zlib::zlibCompressWithHeader(list.GetData());
}

// Only the ending of the name decides, in any letter case, so "Stations.DB" counts; the content is
// not looked at.
bool IsWithoutEnvelope(const QString& fileName) { return fileName.endsWith(QLatin1String(".db"), Qt::CaseInsensitive); }

Parts Read(QByteArrayView fileBytes, bool withoutEnvelope) {
  FavoritesExchangeReader reader(withoutEnvelope);
  reader.Add(fileBytes);
  return reader.Finish();
}

// False means that the file could not be opened or read, and parts is then empty. Damaged content
// still returns true, so the caller has to look for it in parts.
bool ReadFile(const QString& path, Parts& parts) {
  parts = {};
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  FavoritesExchangeReader reader(IsWithoutEnvelope(QFileInfo(path).fileName()));
  // A piece at a time, up to the limit: a device or a file that grows must not fill the memory,
  // and the bytes after a damage are only counted, so that the limit and a failing read are
  // found as they were when the file was read whole first.
  QByteArray piece(kReadPieceBytes, Qt::Uninitialized);
  // The limit is tested before each read, so a file of exactly kMaxFileBytes is read to its end,
  // and a longer one hands the reader at least one byte too many but less than a piece more.
  for (qint64 total = 0; total <= kMaxFileBytes;) {
    const qint64 got = in.read(piece.data(), kReadPieceBytes);
    if (got < 0) return false;
    if (got == 0) break;
    total += got;
    reader.Add(QByteArrayView(piece.constData(), got));
  }
  parts = reader.Finish();
  return true;
}

// Numbers are grouped the US English way whatever the system's locale, to match the English text:
// 1234 gives "1,234 entries".
QString RefusedMessage(qsizetype refused) {
  if (refused <= 0) return {};
  return QStringLiteral("%1 %2 beyond the first %3 of a list %4 not imported.")
      .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(refused),
           refused == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
           QLocale(QLocale::English, QLocale::UnitedStates).toString(kMaxImportEntries),
           refused == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

// Damage outranks everything else, and the other arguments are then ignored. Otherwise two
// imported names are joined as "A and B were imported.", and the refused count follows as a
// sentence of its own.
QString ResultMessage(const QStringList& imported, qsizetype refused, bool damaged) {
  if (damaged) return QStringLiteral("Nothing was imported. The file is damaged or is not an export of favorites.");
  QString message =
      imported.isEmpty()
          ? QStringLiteral("Nothing was imported. The file may contain items which you did not wish to import.")
          : imported.join(QStringLiteral(" and ")) + QStringLiteral(" were imported.");
  if (refused > 0) message += QLatin1Char(' ') + RefusedMessage(refused);
  return message;
}

// Zero files give an empty text, so the caller can tell that there is nothing to report.
QString DamagedFilesMessage(qsizetype files) {
  if (files <= 0) return {};
  return files == 1
             ? QStringLiteral("1 file was damaged or not an export of favorites, and nothing of it was imported.")
             : QStringLiteral("%1 files were damaged or not exports of favorites, and nothing of them was imported.")
                   .arg(files);
}

QString ConfirmBatchMessage(qsizetype files) {
  return QStringLiteral("Are you sure you'd like to import all ") + QString::number(files) + QStringLiteral(" files?");
}

}  // namespace FavoritesExchangeFile
