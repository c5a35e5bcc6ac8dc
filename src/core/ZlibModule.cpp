#include "core/ZlibModule.h"

#include <zlib.h>

#include <algorithm>

#include "core/JoinedDeflate.h"

namespace zlib {

namespace {

constexpr int kHeaderSize = 8;
// Deflate cannot expand data by more than about 1032 to 1, so a stream of n bytes never holds more
// than this; a header that claims more is not believed.
qint64 MostThatFits(qint64 compressedSize) { return compressedSize * 1040 + 64; }

}  // namespace

QByteArray zlibCompress(QByteArrayView data) {
  pLastErrorCode = Z_OK;
  const uLong n = static_cast<uLong>(data.size());
  // The classic bound, or zlib's own if that is ever larger: one call always has room.
  const uLong room = std::max<uLong>(12 + static_cast<uLong>(1.002 * static_cast<double>(n)), compressBound(n));
  QByteArray out(static_cast<qsizetype>(room), Qt::Uninitialized);
  uLongf produced = room;
  const int code =
      compress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(data.data()), n);
  pLastErrorCode = code;
  if (code != Z_OK) return {};
  out.truncate(static_cast<qsizetype>(produced));
  return out;
}

QByteArray zlibUncompress(QByteArrayView data, qint64 size, qint64 maxSize) {
  pLastErrorCode = Z_OK;
  const qint64 limit = std::max<qint64>(1, std::min({kMaxUncompressedSize, maxSize, MostThatFits(data.size())}));
  if (size <= 0) size = 4 * static_cast<qint64>(data.size());
  size = std::clamp<qint64>(size, 1, limit);
  while (true) {
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    uLongf produced = static_cast<uLongf>(size);
    const int code = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced,
                                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
    pLastErrorCode = code;
    if (code == Z_OK) {
      out.truncate(static_cast<qsizetype>(produced));
      return out;
    }
    // Only "the output did not fit" is worth another round, and only up to the limit.
    if (code != Z_BUF_ERROR || size >= limit) return {};
    size = std::min(size * 2, limit);
  }
}

QByteArray zlibCompressWithHeader(QByteArrayView data) {
  QByteArray out(kHeaderSize, Qt::Uninitialized);
  const quint64 length = static_cast<quint64>(data.size());
  for (int i = 0; i < kHeaderSize; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  out.append(zlibCompress(data));
  return out;
}

QByteArray zlibCompressJoinable(QByteArrayView data) {
  JoinedDeflate joined;
  joined.AddPlain(data);
  return joined.Finish();
}

QByteArray zlibUncompressWithHeader(QByteArrayView data, qint64 maxSize) {
  if (data.size() < kHeaderSize) {
    pLastErrorCode = Z_DATA_ERROR;
    return {};
  }
  quint64 length = 0;
  for (int i = kHeaderSize - 1; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(data[i]);
  const qint64 size = static_cast<qint64>(std::min<quint64>(length, kMaxUncompressedSize));
  return zlibUncompress(data.sliced(kHeaderSize), size, maxSize);
}

}  // namespace zlib
