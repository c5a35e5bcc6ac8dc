/*
 * Forwards the timer's action to LookupAmazon_NextStep, whose state lives in AlbumArt.
 */
#include "artwork/AmazonDelayTimer.h"

#include "artwork/AlbumArt_WebShop.h"

AmazonDelayTimer::AmazonDelayTimer(QObject* parent) : Timer(parent) {
  connect(this, &Timer::Action, this, [] { AlbumArt::LookupAmazon_NextStep(); });
}
