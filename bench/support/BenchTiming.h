#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

// Timing helpers for benchmarks that time their work and an in-run reference side by side in each
// iteration and report the ratio of the medians, so load on the machine falls on both alike.

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Wall-clock seconds that `work` takes.
template <typename F>
double SecondsOf(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
