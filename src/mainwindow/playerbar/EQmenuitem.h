#pragma once
#include <QAction>

// An item of the equalizer menu: chosen, it hands itself to EQmanager::SetEQ. Its tag is the
// preset's id ("disable_eq" for the item that switches the equalizer off and on).
class EQmenuitem : public QAction {
 public:
  EQmenuitem(const QString& caption, QObject* parent);
  QString Tag;
};
