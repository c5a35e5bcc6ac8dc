/*
 * Keeps its menu pictures in a privately inherited state struct, which callers read through a
 * const reference.
 */
#pragma once
#include "mainwindow/tunemarkspane/TunemarksPaneState.h"

class cImageButton;
class winMain;
struct PartTestAccess;

// The main window's menus of links, tunemarks and recent tracks.
class TunemarksPane : private TunemarksPaneState {
 public:
  using State = TunemarksPaneState;
  // Stores the reference without taking ownership, so the window must outlive this object.
  explicit TunemarksPane(winMain& window) : w(window) {}
  const State& state() const { return *this; }

  void cLinkMenu_Action(cImageButton* control);
  void cTunemarkMenu_Action(cImageButton* control);
  void cRecentMenu_Action(cImageButton* control);

 private:
  [[maybe_unused]] winMain& w;
  friend struct PartTestAccess;
};
