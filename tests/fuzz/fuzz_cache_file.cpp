// Fuzzes the reading of the browser cache's file through its one entry, as the cache reads it at
// start: the bytes as the older uncompressed file, as the compressed file itself (its header and
// zlib stream damaged at will), or compressed here so that the list inside is what varies. Whatever
// the bytes, nothing crashes, a file past a bound gives no record, what is given stays within the
// bounds, and a list reads the same from the compressed file as from the uncompressed one.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "browser/BrowserCacheFileReader.h"

namespace {

// A broken expectation names its line, so that a failing input tells at once which one it broke.
// (__builtin_LINE, which both compilers have, is the caller's line; std::source_location is not
// in every clang that builds the fuzzers.)
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation broken\n", __FILE__, line);
  std::abort();
}

struct Files {
  QTemporaryDir folder;
  QString compressed = folder.filePath(QStringLiteral("itunes.dbz"));
  QString plain = folder.filePath(QStringLiteral("itunes.db"));
};

// Leaves only `path` of the two files, holding `bytes`.
void Store(const Files& files, const QString& path, const QByteArray& bytes) {
  QFile::remove(files.compressed);
  QFile::remove(files.plain);
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

BrowserCacheFileReader::Contents ReadStored(const Files& files) {
  const BrowserCacheFileReader::Limits limits;
  const BrowserCacheFileReader::Contents contents = BrowserCacheFileReader::Read(files.compressed, files.plain, limits);
  if (!contents.damage.isEmpty()) Check(contents.records.empty());
  Check(qsizetype(contents.records.size()) <= limits.records);
  qint64 kept = 0;
  for (const BrowserCacheFileReader::Record& record : contents.records) {
    Check(record.key.size() <= limits.keyBytes && record.stamp.size() <= limits.stampBytes);
    kept += record.key.size() + record.stamp.size();
    for (const QByteArray& piece : record.data) {
      Check(piece.size() <= BrowserCacheFileReader::kPieceBytes);
      kept += piece.size();
    }
  }
  Check(kept <= limits.keptBytes);
  qint64 keys = 0;
  for (const BrowserCacheFileReader::Record& record : contents.records) keys += record.key.size();
  Check(keys <= limits.keyBytesInAll);
  return contents;
}

// The compressed form: the length as an 8-byte header, then the zlib stream (made here with zlib
// itself, so that the target needs none of the program's writers).
QByteArray Compressed(const QByteArray& bytes) {
  QByteArray out(8 + qsizetype(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
  qToLittleEndian<quint64>(quint64(bytes.size()), out.data());
  uLongf length = uLongf(out.size() - 8);
  Check(compress2(reinterpret_cast<Bytef*>(out.data() + 8), &length, reinterpret_cast<const Bytef*>(bytes.constData()),
                  uLong(bytes.size()), Z_BEST_SPEED) == Z_OK);
  out.truncate(8 + qsizetype(length));
  return out;
}

QByteArray Joined(const std::vector<QByteArray>& pieces) {
  QByteArray out;
  for (const QByteArray& piece : pieces) out += piece;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Files files;
  Check(files.folder.isValid());
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  switch (data[0] % 3) {
    case 0:
      Store(files, files.plain, bytes);
      ReadStored(files);
      break;
    case 1:
      Store(files, files.compressed, bytes);
      ReadStored(files);
      break;
    default: {
      Store(files, files.compressed, Compressed(bytes));
      const BrowserCacheFileReader::Contents compressed = ReadStored(files);
      Store(files, files.plain, bytes);
      const BrowserCacheFileReader::Contents plain = ReadStored(files);
      Check(compressed.damage.isEmpty() == plain.damage.isEmpty());
      Check(compressed.unknownWidths == plain.unknownWidths && compressed.records.size() == plain.records.size());
      for (size_t i = 0; i < plain.records.size(); ++i) {
        Check(compressed.records[i].key == plain.records[i].key &&
              compressed.records[i].stamp == plain.records[i].stamp);
        Check(Joined(compressed.records[i].data) == Joined(plain.records[i].data));
      }
      break;
    }
  }
  return 0;
}
