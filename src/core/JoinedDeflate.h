#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// Writes one ".dbz" form (see ZlibModule.h) from pieces taken in order: plain bytes, which it
// compresses, and forms that zlibCompressJoinable made, which it copies as they are. A file that
// holds megabytes already kept compressed in memory is so written without uncompressing them and
// compressing them again. The result is one zlib stream of all the pieces' data, read by every
// reader of the form, and itself joinable.
class JoinedDeflate {
 public:
  // `level` is zlib's compression level for the plain bytes (the default, or 1 for speed).
  explicit JoinedDeflate(int level = -1);
  ~JoinedDeflate();
  JoinedDeflate(const JoinedDeflate&) = delete;
  JoinedDeflate& operator=(const JoinedDeflate&) = delete;

  void AddPlain(QByteArrayView data);
  // Copies a joinable form that holds `length` bytes; false, with nothing added, when the form is
  // not such a form (the caller then adds its data as plain bytes).
  bool AddJoinable(QByteArrayView form, qint64 length);
  // The whole form; "" when compressing failed. The writer takes no more pieces after it.
  QByteArray Finish();

  // The form was made by zlibCompressJoinable (or Finish) and its header says `length` bytes.
  static bool IsJoinable(QByteArrayView form, qint64 length);

 private:
  void Deflate(int flush);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  QByteArray out_;
  quint64 length_ = 0;
  quint32 adler_ = 1;   // the checksum of no data
  bool dirty_ = false;  // plain bytes went in since the last full flush
  bool failed_ = false;
};
