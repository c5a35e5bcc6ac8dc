#pragma once
#include <QByteArray>
#include <functional>

// The settings hand the favourite and recent radio stations to the radio, which lives in a layer
// above them and installs these at start-up. Unset, the settings keep each text as loaded and
// write it back unchanged.
namespace RadioStationListHooks {

inline std::function<void(const QByteArray& text)> LoadFavorites;
inline std::function<QByteArray()> SaveFavorites;
inline std::function<void(const QByteArray& text)> LoadRecent;
inline std::function<QByteArray()> SaveRecent;

}  // namespace RadioStationListHooks
