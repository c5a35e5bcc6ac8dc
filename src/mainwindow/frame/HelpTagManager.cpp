/*
 * Takes down the visible tooltip through Qt's application-wide QToolTip.
 */
#include "mainwindow/frame/HelpTagManager.h"

#include <QToolTip>

namespace HelpTagManager {

void HideTag() { QToolTip::hideText(); }

}  // namespace HelpTagManager
