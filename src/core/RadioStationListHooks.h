#pragma once
#include <QByteArray>

#include "platform/Hook.h"

// The settings hand the favourite and recent radio stations to the radio, which lives in a layer
// above them and installs these at start-up. Unset, the settings keep each text as loaded and
// write it back unchanged.
namespace RadioStationListHooks {

inline HookGroup& Hooks() {
  static HookGroup group("RadioStationListHooks");
  return group;
}

inline Hook<void(const QByteArray& text)> LoadFavorites{Hooks(), "LoadFavorites"};
inline Hook<QByteArray()> SaveFavorites{Hooks(), "SaveFavorites"};
inline Hook<void(const QByteArray& text)> LoadRecent{Hooks(), "LoadRecent"};
inline Hook<QByteArray()> SaveRecent{Hooks(), "SaveRecent"};

}  // namespace RadioStationListHooks
