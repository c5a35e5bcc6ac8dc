/*
 * Parses the list as a state machine whose state, head_ and counters outlive each Add, so input
 * may be cut at any byte; a record's handler calls come in the order begin, value for each part,
 * end.
 */
#include "core/KeyListStream.h"

#include <algorithm>

void KeyListStream::Add(QByteArrayView data) {
  while (!data.isEmpty()) {
    if (state_ == State::Width) {
      width_ = static_cast<unsigned char>(data[0]);
      data = data.sliced(1);
      if (!IsKnownWidth()) return;
      state_ = State::KeyLength;
      continue;
    }
    if (FormUnknown()) return;
    if (state_ != State::Value) {
      data = data.sliced(TakeHead(data));
      continue;
    }
    const qsizetype take = std::min(valueLeft_, data.size());
    handler_.value(data.first(take));
    data = data.sliced(take);
    valueLeft_ -= take;
    if (valueLeft_ == 0) {
      state_ = State::KeyLength;
      handler_.end();
    }
  }
}

qsizetype KeyListStream::TakeHead(QByteArrayView data) {
  if (state_ == State::KeyLength) {
    keyLength_ = static_cast<unsigned char>(data[0]);
    head_.clear();
    state_ = keyLength_ > 0 ? State::Key : State::Length;
    return 1;
  }
  // head_ collects the key and then the length field: key "ab" at width 2 completes at 2 bytes,
  // then at 4.
  const qsizetype wanted = keyLength_ + (state_ == State::Length ? width_ : 0);
  const qsizetype take = std::min(wanted - head_.size(), data.size());
  head_.append(data.first(take));
  if (head_.size() == wanted) {
    if (state_ == State::Key) {
      state_ = State::Length;
    } else {
      BeginRecord();
    }
  }
  return take;
}

void KeyListStream::BeginRecord() {
  qsizetype length = 0;
  for (const char c : QByteArrayView(head_).sliced(keyLength_)) length = (length << 8) | static_cast<unsigned char>(c);
  handler_.begin(QByteArrayView(head_).first(keyLength_), length);
  valueLeft_ = length;
  // An empty value is ended here, since Add calls `end` only after taking value bytes, and none
  // will come.
  if (length > 0) {
    state_ = State::Value;
    return;
  }
  state_ = State::KeyLength;
  handler_.end();
}
