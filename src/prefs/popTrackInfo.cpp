/*
 * Builds the popup with its line index, fixed from then on.
 */
#include "prefs/popTrackInfo.h"

namespace prefs {

popTrackInfo::popTrackInfo(int index, QWidget* parent) : PopupMenu(parent), index_(index) {}

}  // namespace prefs
