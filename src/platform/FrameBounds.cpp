/*
 * Judges each frame against the running totals of its message: ask Allows, then Count the frame,
 * and Restart after the last one.
 */
#include "platform/FrameBounds.h"

bool FrameBounds::Allows(qint64 length, bool moreFollows) const {
  if (length < 0 || length > maxFrameBytes_) return false;
  if (length == 0 && moreFollows) return false;
  if (frames_ >= maxFrames_) return false;
  // With room for 100 bytes and 90 counted, 6 more fit exactly (90 + 4 + 6); 7 do not.
  return bytes_ + kHeaderBytes + length <= maxMessageBytes_;
}

bool FrameBounds::Outgrows(qint64 length, bool moreFollows) const {
  const bool sound = length >= 0 && length <= maxFrameBytes_ && !(length == 0 && moreFollows) && frames_ < maxFrames_;
  return sound && bytes_ + kHeaderBytes + length > maxMessageBytes_;
}

void FrameBounds::Count(qint64 length) {
  bytes_ += kHeaderBytes + length;
  ++frames_;
}

void FrameBounds::Restart() {
  bytes_ = 0;
  frames_ = 0;
}
