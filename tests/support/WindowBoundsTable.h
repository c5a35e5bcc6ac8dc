#pragma once
#include "core/MyWindowManager.h"

// Empties the remembered window bounds: the table lives for the whole test program, and a test that
// loads settings or closes a window must not see what an earlier test left in it.
inline void ClearWindowBoundsTable() { MyWindowManager::ClearWindowBounds(); }
