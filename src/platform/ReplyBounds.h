#pragma once
#include <QtGlobal>

#include "platform/BridgeProtocol.h"

// What one request's reply may be, as a whole: its bytes, and the time from the request's leaving
// until the reply is whole. Each request is bounded by what its operation can answer. A least rate
// alone (ReplyDeadline) let a peer that keeps just above it hold the only status request for as
// long as it sends; a whole time per request ends any reply, however it comes.
// Left as they are, the bounds are the widest the frames carry.
struct ReplyBounds {
  // The longest a list may take: see ReplyBoundsFor::kList.
  static constexpr int kLongestMs = 180 * 1000;

  // The most the reply may be, each frame counted with its header (FrameBounds).
  qint64 maxBytes = BridgeProtocol::kMaxMessageBytes;
  // How long the whole reply may take from the request's leaving; 0: the run's own time limit, the
  // few seconds in which the player must have answered.
  int wholeMs = kLongestMs;
};

namespace ReplyBoundsFor {

// A reply of a few fields: a status, a volume, a song's tags, its lyrics, the playlists. The
// longest real one is a long field (the player keeps no text past 1 MiB, written out as up to four
// times as many bytes) or a status naming thousands of playlists; a sound player sends either
// within milliseconds, so it is whole within the run's own time limit.
inline constexpr ReplyBounds kFields{qint64(8) << 20, 0};

// A list: a playlist's tracks, a category, a search. The Library's list of a library of a million
// songs runs to some 73 to 90 MB and came whole within 17 to 21 s from the stand-in player on a
// loaded machine; the bound leaves room for a library of two million, and three minutes for the
// reply, so that a slower machine still has it. A longer list is no library's: it is refused where
// it passes the bound, as a broken reply is, before it takes the program's memory and its minutes
// to convert; and the browser's cache keeps a list this long (BrowserCacheFileBounds). A list is
// never asked in the window's queue, so one that trickles holds its level's "Loading..." that
// long, never the status poll.
inline constexpr qint64 kListBytes = qint64(192) << 20;
inline constexpr ReplyBounds kList{kListBytes, ReplyBounds::kLongestMs};

}  // namespace ReplyBoundsFor
