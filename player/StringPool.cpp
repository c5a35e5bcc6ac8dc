#include "player/StringPool.h"

namespace player {

StringPool& StringPool::Texts() {
  static StringPool pool;
  return pool;
}

quint32 StringPool::Id(const QString& text) {
  if (text.isEmpty()) return 0;
  if (const auto it = ids_.constFind(text); it != ids_.cend()) return *it;
  // A text read from a file may hold spare room for more; the copy kept for good does not.
  QString kept = text;
  kept.squeeze();
  const auto id = quint32(texts_.size());
  texts_.push_back(kept);
  ids_.insert(kept, id);
  return id;
}

}  // namespace player
