#include "mainwindow/frame/FullScreenMenuBar.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include "mainwindow/shared/WindowServices.h"
#include "platform/VarnoliteWindow.h"

QWidget* FullScreenMenuBar::Bar() {
  if (QWidget* docked = w.Window().layout()->menuBar()) bar_ = docked;
  return bar_;
}

void FullScreenMenuBar::SetMode(Mode mode) {
  QWidget* bar = Bar();
  mode_ = mode;
  if (!bar) return;
  QLayout* layout = w.Window().layout();
  if (mode == Mode::AutoHide) {
    // Out of the layout, the bar no longer takes its height from the display, and comes back over it.
    if (layout->menuBar() == bar) layout->setMenuBar(nullptr);
    bar->hide();
    return;
  }
  if (layout->menuBar() != bar) layout->setMenuBar(bar);
  w.SetMenuBarShown(mode == Mode::Docked);
  layout->activate();
}

void FullScreenMenuBar::PointerAt(int y) {
  if (mode_ != Mode::AutoHide || !Bar()) return;
  if (y <= 0) return Reveal();
  // Not while one of its menus is open: the pointer is on the menu, below the bar.
  if (Revealed() && y >= bar_->height() && !QApplication::activePopupWidget()) Conceal();
}

bool FullScreenMenuBar::Revealed() const { return mode_ == Mode::AutoHide && bar_ && bar_->isVisible(); }

void FullScreenMenuBar::Reveal() {
  if (Revealed()) return;
  bar_->setGeometry(0, 0, w.Window().width(), bar_->sizeHint().height());
  bar_->raise();
  bar_->show();
}

void FullScreenMenuBar::Conceal() { bar_->hide(); }
