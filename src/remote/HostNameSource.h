#pragma once
#include <QString>

// The name under which this computer is reachable on the local network, without the ".local"
// domain; read anew at every call, as the name can change while the program runs.
class HostNameSource {
 public:
  virtual ~HostNameSource() = default;
  virtual QString LocalHostName() = 0;
};
