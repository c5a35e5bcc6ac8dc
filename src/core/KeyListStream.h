#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <utility>

// Reads the binary form of a key list (see KeyList.h) as it arrives, in parts of any size: each
// record's key comes whole, its value in parts as its bytes come. A reader of a long list (a cache
// file of a large library) so never holds the list, nor a long value, in one block unless it
// chooses to; a value that is itself a list is read by another stream fed with those parts.
class KeyListStream {
 public:
  // A record begins: its key and its value's length. Its value follows through `value`, in parts
  // valid during the call only, then `end` tells that it came whole.
  struct Handler {
    std::function<void(QByteArrayView key, qsizetype length)> begin;
    std::function<void(QByteArrayView part)> value;
    std::function<void()> end;
  };

  explicit KeyListStream(Handler handler) : handler_(std::move(handler)) {}

  // The list's next bytes. Nothing is read once the width byte turned out unknown.
  void Add(QByteArrayView data);

  // The width byte, once it came: 1, 2 or 4, or the unknown value it held.
  int Width() const { return width_; }
  // The width byte came and is not one of the form's widths: nothing of the list can be read.
  bool FormUnknown() const { return width_ != 0 && !IsKnownWidth(); }
  // A record began and has not ended: the input so far ends inside its head or its value.
  bool InsideRecord() const { return state_ == State::Key || state_ == State::Length || state_ == State::Value; }

 private:
  enum class State { Width, KeyLength, Key, Length, Value };

  bool IsKnownWidth() const { return width_ == 1 || width_ == 2 || width_ == 4; }
  // Takes what the record's head still lacks from `data`; answers how many bytes it took.
  qsizetype TakeHead(QByteArrayView data);
  void BeginRecord();

  Handler handler_;
  State state_ = State::Width;
  int width_ = 0;
  // The record's head as it comes: its key, then its value's length.
  QByteArray head_;
  qsizetype keyLength_ = 0;
  qsizetype valueLeft_ = 0;
};
