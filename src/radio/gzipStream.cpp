/*
 * Reads and writes one gzip file through zlib, whose handle is kept as a void pointer and cast
 * back by Handle. Byte arrays, typed values and length-prefixed strings all pass through ReadInto
 * and WriteFrom, so read failures are recorded in one place. ReadInto uses the handle unchecked,
 * so its callers test file_ first. The template bodies live here, which is why the instantiations
 * at the end must cover the types the header's inline methods use.
 */
#include "radio/gzipStream.h"

#include <zlib.h>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace {
gzFile Handle(void* file) { return static_cast<gzFile>(file); }
}  // namespace

gzipStream::gzipStream(const QString& path, bool readWrite) {
  if (path.isNull()) throw std::invalid_argument("gzipStream: a file is needed");
  const char* mode = !QFileInfo::exists(path) ? "w" : (readWrite ? "r+" : "r");
  file_ = gzopen(QFile::encodeName(path).constData(), mode);
}

gzipStream::~gzipStream() {
  // Closing writes out what zlib still holds and the gzip trailer, so a written file is whole only
  // after this.
  if (file_) lastErrorCode_ = gzclose(Handle(file_));
  file_ = nullptr;
}

qint64 gzipStream::Position() const { return file_ ? qint64(gztell(Handle(file_))) : 0; }

// zlib reports the end only after a read has tried to go past it: taking exactly the last bytes
// can leave this false, and the next read then comes back empty.
bool gzipStream::IsEOF() const { return !file_ || gzeof(Handle(file_)) == 1; }

int gzipStream::ReadInto(void* buffer, unsigned size) {
  const int result = gzread(Handle(file_), buffer, size);
  if (result < 0) {
    lastErrorCode_ = result;
    return 0;
  }
  // zlib reports a stream cut short ("unexpected end of file") only through gzerror, and then
  // reaches its end as if the data were whole: record it like a failed read.
  int error = Z_OK;
  gzerror(Handle(file_), &error);
  if (error < 0) lastErrorCode_ = error;
  return result;
}

void gzipStream::WriteFrom(const void* buffer, unsigned size) {
  if (file_ && size > 0) gzwrite(Handle(file_), buffer, size);
}

QByteArray gzipStream::Read(qint64 n) {
  if (n < 1 || !file_) return {};
  // zlib counts in unsigned ints whose results come back as ints.
  const unsigned size = unsigned(std::min<qint64>(n, INT_MAX));
  QByteArray buffer(qsizetype(size), Qt::Uninitialized);
  buffer.truncate(ReadInto(buffer.data(), size));
  return buffer;
}

void gzipStream::Write(const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    // gzwrite takes no more than an int can count, so larger data goes in pieces: 3,221,225,472
    // bytes become 2,147,483,647 and then 1,073,741,825.
    const unsigned chunk = unsigned(std::min<qsizetype>(bytes.size() - done, INT_MAX));
    WriteFrom(bytes.constData() + done, chunk);
    done += chunk;
  }
}

template <typename T>
T gzipStream::ReadValue() {
  if (!file_) return T{};
  // Zeroed first, because a short read fills only the front: the bytes 01 02 read as a quint32
  // give 0x00000201, or 513.
  unsigned char bytes[sizeof(T)] = {};
  if (ReadInto(bytes, sizeof(T)) == 0) return T{};
  return qFromLittleEndian<T>(bytes);
}

template <typename T>
void gzipStream::WriteValue(T value) {
  unsigned char bytes[sizeof(T)];
  qToLittleEndian<T>(value, bytes);
  WriteFrom(bytes, sizeof(T));
}

QByteArray gzipStream::ReadPString() { return Read(ReadUInt8()); }

void gzipStream::WritePString(const QByteArray& bytes) {
  // The length has to fit its single byte: 300 bytes are cut to 255, and the byte says 255.
  const QByteArray kept = bytes.left(255);
  WriteUInt8(quint8(kept.size()));
  Write(kept);
}

// The typed reads and writes the header names.
template qint8 gzipStream::ReadValue<qint8>();
template quint8 gzipStream::ReadValue<quint8>();
template qint16 gzipStream::ReadValue<qint16>();
template quint16 gzipStream::ReadValue<quint16>();
template qint32 gzipStream::ReadValue<qint32>();
template quint32 gzipStream::ReadValue<quint32>();
template qint64 gzipStream::ReadValue<qint64>();
template quint64 gzipStream::ReadValue<quint64>();
template float gzipStream::ReadValue<float>();
template double gzipStream::ReadValue<double>();
template void gzipStream::WriteValue<qint8>(qint8);
template void gzipStream::WriteValue<quint8>(quint8);
template void gzipStream::WriteValue<qint16>(qint16);
template void gzipStream::WriteValue<quint16>(quint16);
template void gzipStream::WriteValue<qint32>(qint32);
template void gzipStream::WriteValue<quint32>(quint32);
template void gzipStream::WriteValue<qint64>(qint64);
template void gzipStream::WriteValue<quint64>(quint64);
template void gzipStream::WriteValue<float>(float);
template void gzipStream::WriteValue<double>(double);
