#pragma once
#include <QString>

// Where this computer is reachable on the local network; read anew at every call, as the name and
// the addresses can change while the program runs.
class HostNameSource {
 public:
  virtual ~HostNameSource() = default;
  // The name the computer announces on the local network, without the ".local" domain; "" where
  // none is announced (no responder runs), as a phone could not resolve it.
  virtual QString LocalHostName() = 0;
  // The computer's address on its local network, as text; "" when it has none.
  virtual QString LanAddress() = 0;
};
