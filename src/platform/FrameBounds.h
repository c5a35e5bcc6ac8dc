#pragma once
#include <QtGlobal>

// Counts the frames of one message as they come, against what its receiver takes.
//
// Every frame counts with its header, so frames that carry one byte or none still use up the
// message's room; a frame with nothing in it may only be a message's last (an empty frame marked
// "more follows" adds nothing a sound sender could mean); and a message comes in a bounded number
// of frames. Counting the frames' bytes alone let a peer that sends empty "more follows" frames
// grow the receiver's list of frames without end while the message's size stayed at nought.
class FrameBounds {
 public:
  // The bytes of a frame's header, which count towards the message as its own bytes do.
  static constexpr qint64 kHeaderBytes = 4;

  FrameBounds(qint64 maxMessageBytes, qint64 maxFrameBytes, int maxFrames)
      : maxMessageBytes_(maxMessageBytes), maxFrameBytes_(maxFrameBytes), maxFrames_(maxFrames) {}

  // Whether a frame of `length` bytes, marked as followed by more or as the last, may come next:
  // false means the message is broken and the stream cannot be trusted any more.
  bool Allows(qint64 length, bool moreFollows) const;
  // Whether such a frame, which Allows refused, is sound but takes the message past its room: the
  // sender sent more than the receiver takes, rather than a stream that cannot be read.
  bool Outgrows(qint64 length, bool moreFollows) const;
  // Counts a frame that came (one that Allows let through).
  void Count(qint64 length);
  // The message ended: the next frame starts a new one.
  void Restart();

  // The message's bytes so far, headers included, and its frames.
  qint64 Bytes() const { return bytes_; }
  int Frames() const { return frames_; }

 private:
  qint64 maxMessageBytes_;
  qint64 maxFrameBytes_;
  int maxFrames_;
  qint64 bytes_ = 0;
  int frames_ = 0;
};
