#pragma once
#include <QtGlobal>

#include "platform/BridgeProtocol.h"

// What a local frame server lets its peers hold, so that no peer, nor many of them together, can
// make the serving process grow without bound or keep its descriptors for ever.
struct FrameLimits {
  // Connections held at once; a new peer beyond this takes the place of the one quiet longest.
  int maxConnections = 32;
  // The largest message a peer may send; a larger one closes its connection.
  qint64 maxMessageBytes = 4 * 1024 * 1024;
  // All connections' unread input and unsent output together; above this, the connection holding
  // the most is closed. Room for several of the longest replies on their way out at once: the track
  // list of a library of a million songs is some 70 MB, and a browser that opens it again while
  // the last one is still coming asks for it twice.
  qint64 maxTotalBufferedBytes = 8 * BridgeProtocol::kMaxFrameBytes;
  // A connection with nothing to do for this long is closed (0: never). Clients reconnect.
  int idleTimeoutMs = 120000;
  // A peer that takes none of its pending replies for this long is closed (0: never).
  int stalledWriteTimeoutMs = 20000;
};
