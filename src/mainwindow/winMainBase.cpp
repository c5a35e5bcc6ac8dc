/*
 * Holds the quitting flag and the shell pointer, which are shared by the whole process rather than
 * kept per window, and shows, hides and measures the menu bar of the window's layout.
 */
#include "mainwindow/winMainBase.h"

#include <QLayout>
#include <utility>

#include "mainwindow/NoAppShell.h"

namespace {

bool gApplicationQuitting = false;
AppShell* gShell = nullptr;

}  // namespace

void winMainBase::SetApplicationQuitting(bool quitting) { gApplicationQuitting = quitting; }

bool winMainBase::ApplicationQuitting() { return gApplicationQuitting; }

AppShell* winMainBase::SetShell(AppShell* shell) { return std::exchange(gShell, shell); }

AppShell& winMainBase::shell() { return gShell ? *gShell : NoAppShell::Instance(); }

void winMainBase::SetMenuBarShown(bool shown) {
  // The two are equal exactly when the bar has to change: hidden and wanted, or shown and
  // unwanted. A repeated call leaves the bar alone, as does a layout without one.
  if (QWidget* bar = layout()->menuBar(); bar && bar->isHidden() == shown) bar->setVisible(shown);
}

bool winMainBase::MenuBarShown() const { return MenuBarHeight() > 0; }

int winMainBase::MenuBarHeight() const {
  QWidget* bar = layout()->menuBar();
  return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}
