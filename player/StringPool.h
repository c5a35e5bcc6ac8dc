#pragma once
#include <QHash>
#include <QString>
#include <deque>

namespace player {

// One copy of each distinct text, each known by a small number: a library names the same artist,
// album, genre and composer on thousands of tracks, and a track keeps only the numbers (see
// PooledText). The player holds one library for its whole life, so its pool is one for the process
// and never forgets a text; it is used from the player's one thread only.
class StringPool {
 public:
  static StringPool& Texts();

  // The number of `text`, which joins the pool when it is new; 0 for the empty text.
  quint32 Id(const QString& text);
  // The text of a number that Id gave. Its address stays the same for the life of the process.
  const QString& Text(quint32 id) const { return texts_[id]; }
  qsizetype Size() const { return qsizetype(texts_.size()) - 1; }

 private:
  std::deque<QString> texts_{QString()};  // a deque keeps every text where it is as the pool grows
  QHash<QString, quint32> ids_;
};

}  // namespace player
