#pragma once
#include <QImage>
#include <QtGlobal>

// Keeps the pixel buffers of large pictures that come and go together (a transition's faces,
// frame and working pictures, tens of megabytes at full screen) for the next time they are made.
//
// A buffer the program has never written, or one handed back to the system when the window was
// quiet, costs a page fault per page on its first writes: some milliseconds a megabyte on a
// virtual machine, hundreds of milliseconds for a transition's set-up at pixel multiple 2, all on
// the window's thread. A buffer kept here stays allocated, so the quiet-moment trim leaves it
// alone, and the next picture of its size, or up to half as large, takes it with its pages in memory.
//
// Bounded: when a run ends, the reserve keeps of each buffer size at most as many buffers as that
// run had in use at once, and no more bytes than it had in use at once; beyond that, of what the
// runs before it had in use at once (while their largest size is the same), at most two thirds of
// those bytes more, so a transition of another kind finds its extra pictures. So equal runs hold
// one run's worth, and a change of the largest size lets the old sizes go at the next run's end.
namespace PixelReserve {

// One run of pictures that come and go together (one transition): the reserve's bound is taken
// from it when it ends. Runs do not overlap.
class Run {
 public:
  Run();
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
};

// While a Drawing lives inside a Run, images made through NewImage on its thread draw on the
// reserve, and go back to it when their last copy is gone (on any thread). Kept to the run's own
// pictures: what other code makes meanwhile (the event loop runs during a transition) is not.
class Drawing {
 public:
  Drawing();
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  bool outer_;
};

// A new image, its pixels unset: from the reserve inside a Drawing on this thread, else as QImage
// makes one. A null image when memory cannot be had.
QImage NewImage(int width, int height, QImage::Format format);

// Lets every kept buffer go, and the ones in use when they come back.
void Release();

struct Holding {
  int buffers = 0;
  qint64 bytes = 0;
};
// What the reserve keeps now, not counting buffers in use.
Holding Held();

}  // namespace PixelReserve
