#pragma once
#include "platform/Picture.h"

// The pictures of the tunemark and recent-track menus, made once.
struct TunemarksPaneState {
  PicturePtr pMenuIconTuneMarks;
  PicturePtr pMenuIconLast10;
};
