#include "browser/BrowserGlobal.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "core/Preferences.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace BrowserGlobal {

namespace {

int gPauses = 0;
// The windows whose drawing the outermost pause switched off; only those are switched on again.
QList<QPointer<QWidget>>& PausedWindows() {
  static QList<QPointer<QWidget>> windows;
  return windows;
}

}  // namespace

int GetNavBarHeight(int width, int height) {
  // Measured on one small picture kept for the purpose.
  static const PicturePtr measure = Picture::Create(1, 1);
  Graphics g(measure.get());
  g.SetTextSize((width + height) * 0.015 * Preferences::UIScale / 100);
  const double t = g.TextHeight();
  return int(std::max(30.0, t + std::max(6.0, 0.2 * t)));
}

int GetNavBarButtonHeight(int barHeight) { return int(barHeight * 0.75); }

void PauseScreenUpdates() {
  if (gPauses++ > 0) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->updatesEnabled()) continue;
    window->setUpdatesEnabled(false);
    PausedWindows().append(window);
  }
}

void ResumeScreenUpdates() {
  if (gPauses == 0 || --gPauses > 0) return;
  for (const QPointer<QWidget>& window : PausedWindows()) {
    if (window) window->setUpdatesEnabled(true);
  }
  PausedWindows().clear();
}

bool ScreenUpdatesPaused() { return gPauses > 0; }

}  // namespace BrowserGlobal
