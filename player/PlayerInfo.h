#pragma once
#include <QString>

// Facts about the stand-in player that both it and its tests need.
namespace PlayerInfo {
inline QString ExecutableName() { return QStringLiteral("varnolite-player"); }
// The version the player reports; the application picks its newest behaviour from 12.2 on.
inline QString Version() { return QStringLiteral("12.9.0"); }
}  // namespace PlayerInfo
