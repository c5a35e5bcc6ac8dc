#pragma once
#include <QtGlobal>
#include <array>

namespace player {

// A small deterministic generator for the libraries made by code: the same seed gives the same
// library on every run and machine.
class Dice {
 public:
  explicit Dice(quint32 seed) : state_(seed ? seed : 1u) {}
  quint32 Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Between(int lo, int hi) { return lo + int(Next() % quint32(hi - lo + 1)); }
  bool OneIn(int n) { return Next() % quint32(n) == 0; }
  template <typename T, size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Next() % N];
  }

 private:
  quint32 state_;
};

}  // namespace player
