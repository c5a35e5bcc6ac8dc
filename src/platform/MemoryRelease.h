#pragma once

// Gives memory the program has freed back to the system. The C library keeps freed blocks for
// later use, and after a large list has been built (a reply of megabytes, its text converted,
// split and sorted) tens of megabytes of freed buffers would otherwise stay counted against the
// program for as long as it runs. Worth calling after such bursts only: it walks every heap.
namespace MemoryRelease {

// Returns free heap pages to the system; nothing where the C library offers no way to.
void ReturnFreedMemory();
// The same on a worker thread: after a list of 100,000 rows the walk takes some milliseconds
// (8 ms measured on a loaded machine), which the window need not spend itself.
void ReturnFreedMemoryInBackground();
// The same once the window is quiet (see QuietMoment): the walk holds the heap's lock, which every
// thread's allocations share, for 5-40 ms with a large list's buffers to give back, and a paint or
// a row loaded meanwhile waits for it. Requests made before then join into one walk. From any
// thread.
void ReturnFreedMemoryWhenQuiet();

// Also hands freed memory back at the first quiet moment of every period from now on, from the
// main thread once the application object exists. The many small blocks a playing session frees
// (status replies, texts, covers) are each too small to reach the trim threshold set below, so
// without this the program's resident heap kept growing by about half a megabyte a minute while
// its live heap stayed flat.
constexpr int kHandBackPeriodMs = 60 * 1000;
void HandBackPeriodically();

// Keeps every thread to one heap, called first thing at start. Otherwise each thread that
// allocates gets a heap of its own (up to eight per core), and what short-lived workers (list
// conversion, picture loading) freed stays resident in theirs after they are gone: some ten
// megabytes with a large list open. Even one heap besides the main one kept that memory in some
// runs: glibc gives back the free top of the main heap only, and whichever heap a worker happened
// to use for a large list kept up to ten megabytes freed at its top. The program's few threads
// seldom allocate at once.
void ShareHeapsBetweenThreads();

// Keeps large freed blocks in the program for the next use, called first thing at start (and by
// the benches, which measure the program's lists as it runs them). By default glibc gives each
// block past a size that grows with use a mapping of its own, unmapped when freed, and hands back
// the free top of the heap past twice that: a list of 100,000 rows emptied and filled again then
// touched some 3,000 fresh pages each time, twice the work of the fill itself on a virtual
// machine. Blocks up to 32 MB now come from the heap, and what a large list or cache lets go of
// stays until the window's next quiet moment hands it back (ReturnFreedMemoryWhenQuiet, which its
// owners ask for). glibc's own thresholds grow towards these values (their ceiling) as large
// blocks are freed; set at start, they hold from the first list on.
void KeepFreedBlocksUntilQuiet();

}  // namespace MemoryRelease
