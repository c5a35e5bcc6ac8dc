#include "player/PlayerInfo.h"
