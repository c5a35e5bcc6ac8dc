#pragma once
#include "browser/HeldKeySource.h"

// The web remote's held keys, as the browser sees them: the one repeat timer of RemoteSupport.
class RemoteHeldKeys final : public HeldKeySource {
 public:
  void StopKeyRepeat() override;
};
