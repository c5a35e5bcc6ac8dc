#pragma once
#include <QtGlobal>
#include <algorithm>

// The bytes one store artwork lookup may take in: its searches and every size of its picture,
// redirects included, draw on one budget that the lookup's sockets share. A store that answers
// everything with large bodies, or steers the lookup into its second search, gets no more out of it
// than this.
class LookupByteBudget {
 public:
  // As much as the largest picture taken; a real search reply and cover are a small part of it.
  static constexpr qint64 kMaxLookupBytes = 16 * 1024 * 1024;

  qint64 Left() const { return std::max<qint64>(0, kMaxLookupBytes - spent_); }
  qint64 Spent() const { return spent_; }
  // A reply's body bytes; a reply cut off for passing its limit (never more than what was left)
  // spends the rest, whatever part of it was read before the cut.
  void Spend(qint64 bytes, bool pastItsLimit = false) {
    spent_ += std::max<qint64>(0, bytes);
    if (pastItsLimit) spent_ = std::max(spent_, kMaxLookupBytes);
  }

 private:
  qint64 spent_ = 0;
};
