#pragma once

// What sends the browser keys that repeat while held (the web remote's arrows): the browser asks
// it to stop when its on-screen keyboard takes the focus, so that a held key does not go on typing
// there. The web remote drives the browser and includes it, not the other way: it answers
// (remote/RemoteHeldKeys.*), handed over at start by the application (app/LayerHooks.cpp). Without
// one no key repeats, and there is nothing to stop.
class HeldKeySource {
 public:
  virtual ~HeldKeySource() = default;

  virtual void StopKeyRepeat() = 0;
};

namespace Browser {

// The source there is; none until the application hands it.
HeldKeySource* HeldKeys();
void SetHeldKeys(HeldKeySource* source);

}  // namespace Browser
