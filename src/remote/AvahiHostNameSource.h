#pragma once
#include "remote/HostNameSource.h"

// The local-network name from the Avahi daemon (its GetHostName over the system bus), or, where no
// daemon answers, the machine's name cut at its first ".".
class AvahiHostNameSource : public HostNameSource {
 public:
  QString LocalHostName() override;

  // The fallback alone: the machine's name up to its first ".".
  static QString MachineName();
};
