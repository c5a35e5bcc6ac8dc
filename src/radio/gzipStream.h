#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// A stream over one gzip file: reads give the uncompressed bytes, writes compress. Typed values are
// read and written little-endian; a typed read that finds fewer bytes than its width fills the low
// bytes and leaves the rest zero, and one that finds nothing gives zero. The file closes when the
// stream is destroyed.
//
// A file that does not exist is created for writing whatever `readWrite` says, so a caller that
// means to read checks that the file exists first. An existing file opens for reading, or with
// "r+" when `readWrite` is set (which zlib refuses: the stream is then simply not open).
class gzipStream {
 public:
  // Throws std::invalid_argument for a null path. The path is used as it stands.
  gzipStream(const QString& path, bool readWrite);
  ~gzipStream();
  gzipStream(const gzipStream&) = delete;
  gzipStream& operator=(const gzipStream&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The last failure recorded: a read's negative zlib result (also for data cut short, which zlib
  // reads as far as it goes), or closing's result.
  qint64 LastErrorCode() const { return lastErrorCode_; }
  // The offset in the uncompressed data; 0 when not open.
  qint64 Position() const;
  // True when not open or the end of the data has been reached. (EOF itself is the C library's macro.)
  bool IsEOF() const;

  // At most `n` bytes; empty for n < 1, when not open, at the end, or on a failed read.
  QByteArray Read(qint64 n);
  void Write(const QByteArray& bytes);

  qint8 ReadInt8() { return ReadValue<qint8>(); }
  quint8 ReadUInt8() { return ReadValue<quint8>(); }
  bool ReadBoolean() { return ReadValue<quint8>() != 0; }
  qint16 ReadInt16() { return ReadValue<qint16>(); }
  quint16 ReadUInt16() { return ReadValue<quint16>(); }
  qint32 ReadInt32() { return ReadValue<qint32>(); }
  quint32 ReadUInt32() { return ReadValue<quint32>(); }
  float ReadSingle() { return ReadValue<float>(); }
  qint64 ReadInt64() { return ReadValue<qint64>(); }
  quint64 ReadUInt64() { return ReadValue<quint64>(); }
  double ReadDouble() { return ReadValue<double>(); }
  // Currency: a signed count of ten-thousandths.
  qint64 ReadCurrency() { return ReadValue<qint64>(); }
  // A length byte, then up to that many bytes.
  QByteArray ReadPString();

  void WriteInt8(qint8 v) { WriteValue(v); }
  void WriteUInt8(quint8 v) { WriteValue(v); }
  void WriteBoolean(bool v) { WriteValue<quint8>(v ? 1 : 0); }
  void WriteInt16(qint16 v) { WriteValue(v); }
  void WriteUInt16(quint16 v) { WriteValue(v); }
  void WriteInt32(qint32 v) { WriteValue(v); }
  void WriteUInt32(quint32 v) { WriteValue(v); }
  void WriteSingle(float v) { WriteValue(v); }
  void WriteInt64(qint64 v) { WriteValue(v); }
  void WriteUInt64(quint64 v) { WriteValue(v); }
  void WriteDouble(double v) { WriteValue(v); }
  void WriteCurrency(qint64 v) { WriteValue(v); }
  // At most 255 bytes, after a length byte that matches them.
  void WritePString(const QByteArray& bytes);

 private:
  template <typename T>
  T ReadValue();
  template <typename T>
  void WriteValue(T value);
  // Reads up to `size` bytes into `buffer`; the count read, or 0 (a failure is recorded).
  int ReadInto(void* buffer, unsigned size);
  void WriteFrom(const void* buffer, unsigned size);

  void* file_ = nullptr;  // zlib's gzFile
  qint64 lastErrorCode_ = 0;
};
