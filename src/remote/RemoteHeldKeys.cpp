/*
 * Passes the browser's stop request on to the shared key repeat.
 */
#include "remote/RemoteHeldKeys.h"

#include "remote/RemoteSupport.h"

void RemoteHeldKeys::StopKeyRepeat() { RemoteSupport::StopKeyRepeat(); }
