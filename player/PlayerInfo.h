#pragma once
#include <QString>

// Facts about the stand-in player that both it and its tests need.
namespace PlayerInfo {
inline QString ExecutableName() { return QStringLiteral("varnolite-player"); }
}  // namespace PlayerInfo
