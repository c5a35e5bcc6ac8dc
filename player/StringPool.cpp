#include "player/StringPool.h"

namespace player {

QString StringPool::Share(const QString& text) {
  if (text.isEmpty()) return text;
  if (const auto it = texts_.constFind(text); it != texts_.cend()) return *it;
  // A text read from a file may hold spare room for more; the copy kept for good does not.
  QString kept = text;
  kept.squeeze();
  texts_.insert(kept);
  return kept;
}

}  // namespace player
