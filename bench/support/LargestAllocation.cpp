#include "support/LargestAllocation.h"

#include <atomic>
#include <cstdlib>

// glibc's own allocator, under the names it keeps for a program that puts functions of its own in
// front of it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<std::size_t> largest{0};

void Note(std::size_t size) {
  std::size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  Note(size);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  Note(size);
  return __libc_realloc(block, size);
}

}  // extern "C"

namespace LargestAllocation {

void Start() { largest.store(0, std::memory_order_relaxed); }
std::size_t Largest() { return largest.load(std::memory_order_relaxed); }

}  // namespace LargestAllocation
