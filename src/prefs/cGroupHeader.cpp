#include "prefs/cGroupHeader.h"

namespace prefs {

cGroupHeader::cGroupHeader(int index, QWidget* parent) : Canvas(parent), index_(index) {}

}  // namespace prefs
