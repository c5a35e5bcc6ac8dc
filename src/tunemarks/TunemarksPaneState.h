#pragma once
#include <QMenu>
#include <QPointer>

#include "platform/Picture.h"

// The pictures of the tunemark and recent-track menus, made once; the Tunemarks menus kept built
// between openings, one with "Add Tunemark" first and one with it last.
struct TunemarksPaneState {
  PicturePtr pMenuIconTuneMarks;
  PicturePtr pMenuIconLast10;
  QPointer<QMenu> keptTunemarksMenu;  // built ahead; "Add Tunemark" is moved to either end
};
