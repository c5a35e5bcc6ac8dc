#pragma once
#include <cstddef>
#include <vector>

// A hash of a column of row flags (shown, ends a line), read a word at a time. Whether a million
// flags are all alike then costs a hash, where a look at each flag cost a millisecond or more on
// every list shown again: the painters keep their work by these hashes already, and tell from them
// too that every row is shown or that no row ends a line.
namespace LargeListFlagHash {

size_t Of(const std::vector<bool>& flags);
// Whether `count` flags whose hash is `hash` are all `value`: the hash of that many flags alike
// is worked out once for each count and value asked in a row.
bool AllAre(size_t hash, size_t count, bool value);

}  // namespace LargeListFlagHash
