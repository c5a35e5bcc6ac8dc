#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

// Writes one ".dbz" form (see ZlibModule.h) from pieces taken in order: plain bytes, which it
// compresses, and forms that zlibCompressJoinable made, which it copies as they are. A file that
// holds megabytes already kept compressed in memory is so written without uncompressing them and
// compressing them again. The result is one zlib stream of all the pieces' data, read by every
// reader of the form, and itself joinable.
//
// A writer given a sink hands the form on as it is made instead of holding it, so that a form of
// any length is written through buffers of a bounded size; its header comes first, so the length
// of all its data is told up front.
class JoinedDeflate {
 public:
  // Takes the form's next bytes (valid during the call only); false when they could not be kept.
  using Sink = std::function<bool(QByteArrayView bytes)>;

  // `level` is zlib's compression level for the plain bytes (the default, or 1 for speed).
  explicit JoinedDeflate(int level = -1);
  // A writer that hands the form to `sink`, for data of exactly `length` bytes.
  JoinedDeflate(int level, quint64 length, Sink sink);
  ~JoinedDeflate();
  JoinedDeflate(const JoinedDeflate&) = delete;
  JoinedDeflate& operator=(const JoinedDeflate&) = delete;

  void AddPlain(QByteArrayView data);
  // Copies a joinable form that holds `length` bytes; false, with nothing added, when the form is
  // not such a form (the caller then adds its data as plain bytes).
  bool AddJoinable(QByteArrayView form, qint64 length);
  // The whole form; "" when compressing failed. The writer takes no more pieces after it. A writer
  // given a sink hands it the rest and answers "" as well: ask Failed() then.
  QByteArray Finish();
  // Compressing failed, the sink refused bytes, or (once finished) the data was not of the length
  // told up front.
  bool Failed() const { return failed_; }

  // The form was made by zlibCompressJoinable (or Finish) and its header says `length` bytes.
  static bool IsJoinable(QByteArrayView form, qint64 length);

 private:
  void Deflate(int flush);
  // With a sink, the form made so far goes to it once it holds this much (or at once with `all`).
  void Hand(bool all = false);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  QByteArray out_;
  quint64 length_ = 0;
  quint32 adler_ = 1;   // the checksum of no data
  bool dirty_ = false;  // plain bytes went in since the last full flush
  bool failed_ = false;
  bool finished_ = false;
  Sink sink_;
  quint64 toldLength_ = 0;
};
