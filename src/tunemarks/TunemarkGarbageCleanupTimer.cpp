/*
 * Each timer action drops the cached menu icons last requested more than `kIconMaxAgeTicks` ago.
 */
#include "tunemarks/TunemarkGarbageCleanupTimer.h"

#include "tunemarks/TunemarkManager.h"

TunemarkGarbageCleanupTimer::TunemarkGarbageCleanupTimer(QObject* parent) : Timer(parent) {
  connect(this, &Timer::Action, this, [] { TunemarkManager::ClearUnusedIconCache(); });
}
