#pragma once
#include <QSet>
#include <QString>

namespace player {

// One copy of each distinct text: a library read from a file names the same artist, album, genre
// and composer on thousands of tracks, and each read gives a copy of its own. Sharing them keeps
// the library as small as one built in memory, and the lists that walk those fields touch a few
// thousand texts instead of a few hundred thousand.
class StringPool {
 public:
  // The pool's copy of `text` (which becomes the pool's copy when it is new).
  QString Share(const QString& text);
  qsizetype Size() const { return texts_.size(); }

 private:
  QSet<QString> texts_;
};

}  // namespace player
