#pragma once
#include <QtGlobal>

// The status request's rhythm: one shot of the status timer after each reply.
namespace StatusPoll {

// Period of the next status request in milliseconds: the status delay setting in seconds, doubled
// unless the player is playing, responsive and running. Never below one second, so a setting of 0
// or less cannot make the program ask the player without pause.
int NextPeriodMs(qint64 statusUpdateDelaySeconds, bool playingResponsiveAndRunning);

}  // namespace StatusPoll
