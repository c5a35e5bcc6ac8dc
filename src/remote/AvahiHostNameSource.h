#pragma once
#include "remote/HostNameSource.h"

// The local-network name from the Avahi daemon (its GetHostName over the system bus), "" where no
// daemon answers; the address from this computer's network interfaces.
class AvahiHostNameSource : public HostNameSource {
 public:
  QString LocalHostName() override;
  QString LanAddress() override;

  // The machine's name up to its first ".".
  static QString MachineName();
};
