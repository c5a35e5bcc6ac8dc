#pragma once
#include <QtGlobal>

#include "platform/BridgeProtocol.h"

// What a local frame server lets its peers hold, so that no peer, nor many of them together, can
// make the serving process grow without bound or keep its descriptors for ever.
struct FrameLimits {
  // Connections held at once; a new peer beyond this takes the place of the one quiet longest.
  int maxConnections = 32;
  // The largest message a peer may send; a larger one closes its connection. Senders to a server
  // frame their messages against the same bound (BridgeProtocol::Frame).
  qint64 maxMessageBytes = BridgeProtocol::kMaxServedMessageBytes;
  // The largest reply sent: what a peer's reader takes (BridgeProtocol::FrameReader). A reply made
  // as it goes that grows past it is cut off with its connection, since the peer would refuse it
  // whole; a handler that knows its reply's length answers one this long with ReplyStatus::TooLong.
  qint64 maxReplyBytes = BridgeProtocol::kMaxMessageBytes;
  // All connections' unread input and unsent output together; above this, the connection holding
  // the most is closed. Room for several of the longest replies made whole on their way out at once:
  // a search that finds most of a library of a million songs is a reply of a hundred megabytes or
  // more (a playlist's track list, the longest, is made as it goes and holds a frame or two).
  qint64 maxTotalBufferedBytes = 8 * BridgeProtocol::kMaxFrameBytes;
  // A connection with nothing to do for this long is closed (0: never). Clients reconnect.
  int idleTimeoutMs = 120000;
  // A peer that takes none of its pending replies for this long is closed (0: never).
  int stalledWriteTimeoutMs = 20000;
  // After a peer is dropped (refused, or closed for what it sent), new peers wait this long before
  // they are taken, the wait doubling with each further drop up to `longestDropWaitMs` (0: they are
  // taken at once). Peers already connected are served meanwhile.
  int firstDropWaitMs = 0;
  int longestDropWaitMs = 0;
};
