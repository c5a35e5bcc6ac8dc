#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Whole-text compression through the system zlib, and the ".dbz" form of the cache files and the
// export file: the uncompressed length as an unsigned 64-bit little-endian number, then one zlib
// stream (RFC 1950) of the data at the default level.
namespace zlib {

// Result code of this thread's last zlib call (0 success; -5 output too small, -3 damaged data).
// Per thread, because caches may be compressed on a worker thread.
inline thread_local qint64 pLastErrorCode = 0;

// The most a ".dbz" header is believed, and the largest output an uncompression will grow to: a
// damaged header must never make the reader allocate without bound.
inline constexpr qint64 kMaxUncompressedSize = qint64(256) * 1024 * 1024;

// The most input handed to one zlib call: zlib counts its input in unsigned int.
inline constexpr qsizetype kMostInPerCall = qsizetype(1) << 30;

// The zlib stream of the data; "" on failure.
QByteArray zlibCompress(QByteArrayView data);
// The data that a zlib stream holds; `size` is the expected length (0 when unknown). A size that is
// too small only costs retries. "" on failure (damaged or cut-short data, output over `maxSize`,
// which a caller expecting far less than kMaxUncompressedSize lowers, so that a small stream of a
// huge output is refused after little work).
QByteArray zlibUncompress(QByteArrayView data, qint64 size, qint64 maxSize = kMaxUncompressedSize);
// The ".dbz" form: 8-byte length header, then the zlib stream (the header alone if compression fails).
QByteArray zlibCompressWithHeader(QByteArrayView data);
// The ".dbz" form made so that JoinedDeflate can also copy it into a larger stream without
// uncompressing it: the deflate data ends with a full flush (nothing after it refers back past it)
// and an empty final block. Every reader of the ".dbz" form reads it as it reads the usual form.
QByteArray zlibCompressJoinable(QByteArrayView data);
// The data of a ".dbz" form; "" when it is shorter than its header, damaged, or holds more than
// `maxSize` bytes.
QByteArray zlibUncompressWithHeader(QByteArrayView data, qint64 maxSize = kMaxUncompressedSize);

}  // namespace zlib
