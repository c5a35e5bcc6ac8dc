#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

// Inflates one zlib stream (RFC 1950) taken in pieces, handing its data on in pieces as it comes, so
// that a reader of a large stream never holds all of its data. Reads what zlibUncompress reads: the
// data up to the stream's end (bytes after it are ignored), refused when the stream is damaged, cut
// short, or holds more than the most allowed; a small stream of a huge output is refused once the
// most allowed has come out, never inflated further.
class ZlibInflater {
 public:
  // Takes each piece of data as it comes out; the view is valid during the call only.
  using Sink = std::function<void(QByteArrayView data)>;

  ZlibInflater(qint64 maxOutput, Sink sink);
  ~ZlibInflater();
  ZlibInflater(const ZlibInflater&) = delete;
  ZlibInflater& operator=(const ZlibInflater&) = delete;

  // The stream's next bytes. Nothing is done once it has ended or failed.
  void Add(QByteArrayView input);
  // Gives up at once: what comes after is not wanted (the sink found the data damaged).
  void Stop();

  // The stream's end has been reached whole, with no more than the most allowed coming out.
  bool Ended() const { return state_ == State::Ended; }
  // Damaged, over the most allowed, or stopped.
  bool Failed() const { return state_ == State::Failed; }
  // The data's length so far.
  qint64 Produced() const { return produced_; }

 private:
  enum class State { Inflating, Ended, Failed };

  struct Stream;
  std::unique_ptr<Stream> stream_;
  const qint64 maxOutput_;
  Sink sink_;
  QByteArray out_;
  qint64 produced_ = 0;
  State state_ = State::Inflating;
};
