#pragma once
#include <QtGlobal>
#include <functional>
#include <random>

// The random draws of one transition: one generator per transition, seeded afresh. Tests install
// a seed source so that a transition's variant, stripes and grid order repeat exactly.
class TransitionRandom {
 public:
  // Unset: a seed from the system's random device.
  static inline std::function<quint32()> SeedSource;

  TransitionRandom() : generator_(SeedSource ? SeedSource() : std::random_device{}()) {}
  explicit TransitionRandom(quint32 seed) : generator_(seed) {}

  // A whole number from `low` to `high`, both included.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }
  std::mt19937& Generator() { return generator_; }

 private:
  std::mt19937 generator_;
};
