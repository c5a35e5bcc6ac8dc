#pragma once

// A part of the main window keeps its state to itself: other parts read it through the part's
// state() and change it only by asking the part. Tests that need to set up a state directly do
// so through this one door, which each part befriends.
struct PartTestAccess {
  template <class Part>
  static typename Part::State& State(Part& part) {
    return part;
  }
};
