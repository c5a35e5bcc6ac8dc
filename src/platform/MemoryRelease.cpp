#include "platform/MemoryRelease.h"

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRelease {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  // 0: keep no slack at the top of the heap; glibc also releases whole free pages inside the
  // heap, which is where a worker's conversion buffers end up (all threads share it).
  malloc_trim(0);
#endif
}

void ReturnFreedMemoryInBackground() { QThreadPool::globalInstance()->start(&ReturnFreedMemory); }

void ShareHeapsBetweenThreads() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace MemoryRelease
