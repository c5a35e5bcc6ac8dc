#include "mainwindow/playerbar/EQmenuitem.h"

#include "mainwindow/playerbar/EQmanager.h"

EQmenuitem::EQmenuitem(const QString& caption, QObject* parent) : QAction(caption, parent) {
  connect(this, &QAction::triggered, this, [this](bool checked) {
    // Choosing a checkable item flips its mark first; the choice is read from the mark it showed.
    if (isCheckable()) setChecked(!checked);
    EQmanager::SetEQ(this);
  });
}
