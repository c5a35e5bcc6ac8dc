#pragma once
#include <QString>

#include "player/StringPool.h"

namespace player {

// A text that many tracks share (an artist, an album, a genre), kept as its number in the pool:
// four bytes on each track instead of a string of its own. It reads as the pool's QString, and
// equal texts are the same number.
class PooledText {
 public:
  PooledText() = default;
  PooledText(const QString& text) : id_(StringPool::Texts().Id(text)) {}  // NOLINT: stands in for a QString
  PooledText& operator=(const QString& text) {
    id_ = StringPool::Texts().Id(text);
    return *this;
  }

  const QString& Text() const { return StringPool::Texts().Text(id_); }
  operator const QString&() const { return Text(); }  // NOLINT: reads as the text it stands for
  const QString* operator->() const { return &Text(); }
  bool isEmpty() const { return id_ == 0; }
  friend bool operator==(PooledText a, PooledText b) { return a.id_ == b.id_; }
  friend bool operator==(PooledText a, const QString& b) { return a.Text() == b; }

 private:
  quint32 id_ = 0;
};

}  // namespace player
