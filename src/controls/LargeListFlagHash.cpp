#include "controls/LargeListFlagHash.h"

#include <functional>

namespace LargeListFlagHash {

size_t Of(const std::vector<bool>& flags) { return std::hash<std::vector<bool>>{}(flags); }

bool AllAre(size_t hash, size_t count, bool value) {
  struct Alike {
    size_t count = 0;
    size_t hash = 0;
    bool known = false;
  };
  // One for flags all false, one for all true; painters run on one thread, workers build rows
  // without asking.
  thread_local Alike alike[2];
  Alike& kept = alike[value ? 1 : 0];
  if (!kept.known || kept.count != count) kept = {count, Of(std::vector<bool>(count, value)), true};
  return kept.hash == hash;
}

}  // namespace LargeListFlagHash
