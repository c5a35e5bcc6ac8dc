#pragma once
#include <QString>

#include "platform/ProcessServices.h"

// Facts about the stand-in player that both it and its tests need.
namespace PlayerInfo {
inline QString ExecutableName() { return ProcessServices::kPlayerExecutableName; }
// The version the player reports; the application picks its newest behaviour from 12.2 on.
inline QString Version() { return ProcessServices::kPlayerVersion; }
}  // namespace PlayerInfo
