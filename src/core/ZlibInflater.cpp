#include "core/ZlibInflater.h"

#include "core/ZlibModule.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace {

// The data comes out in pieces of this size: what a reader holds of it at a time.
constexpr qsizetype kOutPiece = 64 * 1024;

}  // namespace

struct ZlibInflater::Stream {
  z_stream z{};
};

ZlibInflater::ZlibInflater(qint64 maxOutput, Sink sink)
    : stream_(std::make_unique<Stream>()), maxOutput_(maxOutput), sink_(std::move(sink)) {
  if (inflateInit(&stream_->z) != Z_OK) state_ = State::Failed;
}

ZlibInflater::~ZlibInflater() { inflateEnd(&stream_->z); }

void ZlibInflater::Stop() {
  if (state_ == State::Inflating) state_ = State::Failed;
}

void ZlibInflater::Add(QByteArrayView input) {
  if (state_ != State::Inflating) return;
  if (out_.isEmpty()) out_.resize(kOutPiece);
  z_stream& z = stream_->z;
  const char* next = input.data();
  qsizetype left = input.size();
  // A full output piece may leave more data inside zlib, given out by a call without new input.
  bool outFull = false;
  while (state_ == State::Inflating) {
    if (z.avail_in == 0 && left > 0) {
      const qsizetype take = std::min(left, zlib::kMostInPerCall);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
      z.avail_in = static_cast<uInt>(take);
      next += take;
      left -= take;
    }
    if (z.avail_in == 0 && !outFull) break;
    z.next_out = reinterpret_cast<Bytef*>(out_.data());
    z.avail_out = static_cast<uInt>(kOutPiece);
    const int code = inflate(&z, Z_NO_FLUSH);
    const qsizetype made = kOutPiece - qsizetype(z.avail_out);
    outFull = z.avail_out == 0;
    // Z_BUF_ERROR only says that no progress was possible without more input.
    if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
      state_ = State::Failed;
      break;
    }
    produced_ += made;
    if (produced_ > maxOutput_) {
      state_ = State::Failed;
      break;
    }
    if (code == Z_STREAM_END) state_ = State::Ended;
    if (made > 0) sink_(QByteArrayView(out_.constData(), made));
  }
  // Nothing of the caller's bytes is kept past the call.
  z.next_in = nullptr;
  z.avail_in = 0;
}
