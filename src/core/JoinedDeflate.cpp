#include "core/JoinedDeflate.h"

#include "core/ZlibModule.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kLengthHeader = 8;
// A zlib header: deflate with a 32 KiB window, then the level as a hint, no dictionary, and the
// check bits that make the two bytes a multiple of 31.
constexpr qsizetype kStreamHeader = 2;
constexpr unsigned char kDeflate32K = 0x78;
constexpr unsigned char kPresetDictionary = 0x20;
// What a full flush ends with: an empty stored block, so the data after it starts on a byte.
constexpr char kFlushMark[] = {'\x00', '\x00', '\xFF', '\xFF'};
// An empty final block (fixed codes): the stream's last bits, on a byte boundary after a flush.
constexpr char kFinalBlock[] = {'\x03', '\x00'};
constexpr qsizetype kTrailer = sizeof kFinalBlock + 4;  // the final block and the Adler-32 checksum
constexpr qsizetype kChunk = 64 * 1024;
// What a writer with a sink holds of the form before handing it on.
constexpr qsizetype kHandFrom = 256 * 1024;

QByteArray StreamHeader(int level) {
  const int hint = level == Z_DEFAULT_COMPRESSION ? 2 : level <= 1 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  int flags = hint << 6;
  flags += (31 - (kDeflate32K * 256 + flags) % 31) % 31;
  const char header[kStreamHeader] = {static_cast<char>(kDeflate32K), static_cast<char>(flags)};
  return QByteArray(header, kStreamHeader);
}

bool IsStreamHeader(QByteArrayView bytes) {
  const auto cmf = static_cast<unsigned char>(bytes[0]), flags = static_cast<unsigned char>(bytes[1]);
  return cmf == kDeflate32K && (cmf * 256 + flags) % 31 == 0 && !(flags & kPresetDictionary);
}

quint32 ReadBigEndian32(QByteArrayView bytes) {
  quint32 v = 0;
  for (char c : bytes) v = (v << 8) | static_cast<unsigned char>(c);
  return v;
}

QByteArray LengthHeader(quint64 length) {
  QByteArray header(kLengthHeader, Qt::Uninitialized);
  for (int i = 0; i < kLengthHeader; ++i) header[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return header;
}

quint64 ReadLittleEndian64(QByteArrayView bytes) {
  quint64 v = 0;
  for (qsizetype i = bytes.size() - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

}  // namespace

struct JoinedDeflate::Stream {
  z_stream z{};
};

JoinedDeflate::JoinedDeflate(int level) : stream_(std::make_unique<Stream>()) {
  out_ = QByteArray(kLengthHeader, '\0');
  out_.append(StreamHeader(level));
  // A raw deflate stream: the zlib header and checksum are written here, around the pieces.
  failed_ = deflateInit2(&stream_->z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK;
}

JoinedDeflate::JoinedDeflate(int level, quint64 length, Sink sink) : JoinedDeflate(level) {
  sink_ = std::move(sink);
  toldLength_ = length;
  out_.replace(0, kLengthHeader, LengthHeader(length));
}

JoinedDeflate::~JoinedDeflate() { deflateEnd(&stream_->z); }

void JoinedDeflate::Deflate(int flush) {
  z_stream& z = stream_->z;
  char buffer[kChunk];
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = static_cast<uInt>(sizeof buffer);
    const int code = deflate(&z, flush);
    if (code == Z_STREAM_ERROR) {
      failed_ = true;
      return;
    }
    out_.append(buffer, qsizetype(sizeof buffer) - qsizetype(z.avail_out));
    Hand();
  } while (z.avail_out == 0 || z.avail_in > 0);
}

void JoinedDeflate::Hand(bool all) {
  if (!sink_ || failed_ || out_.isEmpty() || (!all && out_.size() < kHandFrom)) return;
  if (!sink_(out_)) failed_ = true;
  out_.clear();  // keeps its capacity for what comes next
}

void JoinedDeflate::AddPlain(QByteArrayView data) {
  // Also keeps a null pointer from zlib's checksum, which reads it as "start again".
  if (failed_ || finished_ || data.isEmpty()) return;
  adler_ = static_cast<quint32>(adler32_z(adler_, reinterpret_cast<const Bytef*>(data.data()), z_size_t(data.size())));
  length_ += quint64(data.size());
  while (!data.isEmpty() && !failed_) {
    const QByteArrayView part = data.first(std::min(data.size(), zlib::kMostInPerCall));
    stream_->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
    stream_->z.avail_in = static_cast<uInt>(part.size());
    Deflate(Z_NO_FLUSH);
    data = data.sliced(part.size());
    dirty_ = true;
  }
}

bool JoinedDeflate::IsJoinable(QByteArrayView form, qint64 length) {
  const qsizetype headers = kLengthHeader + kStreamHeader;
  if (length < 0 || form.size() < headers + kTrailer) return false;
  if (ReadLittleEndian64(form.first(kLengthHeader)) != quint64(length)) return false;
  if (!IsStreamHeader(form.sliced(kLengthHeader, kStreamHeader))) return false;
  const QByteArrayView trailer = form.last(kTrailer);
  if (trailer.first(sizeof kFinalBlock) != QByteArrayView(kFinalBlock, sizeof kFinalBlock)) return false;
  // No data, no blocks; otherwise the data's blocks end with the flush.
  if (length == 0) return form.size() == headers + kTrailer;
  const QByteArrayView blocks = form.sliced(headers, form.size() - headers - kTrailer);
  return blocks.endsWith(QByteArrayView(kFlushMark, sizeof kFlushMark));
}

bool JoinedDeflate::AddJoinable(QByteArrayView form, qint64 length) {
  if (!IsJoinable(form, length)) return false;
  if (failed_ || finished_ || length == 0) return true;
  // The flush ends what came before on a byte and forgets it: the copied blocks start their own
  // history, and the plain bytes after them refer to nothing before them.
  if (dirty_) Deflate(Z_FULL_FLUSH);
  dirty_ = false;
  const qsizetype headers = kLengthHeader + kStreamHeader;
  const QByteArrayView blocks = form.sliced(headers, form.size() - headers - kTrailer);
  if (sink_) {
    // Handed on as it is: a long form is never copied into the writer's buffer.
    Hand(true);
    if (!failed_ && !sink_(blocks)) failed_ = true;
  } else {
    out_.append(blocks);
  }
  adler_ = static_cast<quint32>(adler32_combine(adler_, ReadBigEndian32(form.last(4)), z_off_t(length)));
  length_ += quint64(length);
  return true;
}

QByteArray JoinedDeflate::Finish() {
  if (finished_) return {};
  finished_ = true;  // nothing more goes in
  if (!failed_ && dirty_) Deflate(Z_FULL_FLUSH);
  dirty_ = false;
  if (failed_) return {};
  out_.append(kFinalBlock, sizeof kFinalBlock);
  for (int shift = 24; shift >= 0; shift -= 8) out_.append(static_cast<char>((adler_ >> shift) & 0xFF));
  if (!sink_) {
    out_.replace(0, kLengthHeader, LengthHeader(length_));
    return std::exchange(out_, QByteArray());
  }
  // The header went out first: data of another length would make a form no reader takes.
  if (length_ != toldLength_) failed_ = true;
  Hand(true);
  out_ = QByteArray();
  return {};
}
