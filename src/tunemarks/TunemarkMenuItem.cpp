#include "tunemarks/TunemarkMenuItem.h"

#include "core/ShellState.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarkMenuItemTimer.h"

TunemarkMenuItem::TunemarkMenuItem(const QString& caption, const QString& type, const QVariant& tag, QObject* parent)
    : QAction(caption, parent), type(type), Tag(tag) {
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool TunemarkMenuItem::Event_Action() {
  if (ShellState::KioskMode) return true;
  // Only the latest choice runs: a command still waiting is switched off and dropped.
  if (TunemarkManager::tmrMenuItem) {
    TunemarkManager::tmrMenuItem->SetMode(Timer::ModeOff);
    TunemarkManager::tmrMenuItem->Tag = QVariant();
    // One whose command is running (its dialog open) goes when the command ends.
    if (!TunemarkManager::tmrMenuItem->Running()) TunemarkManager::tmrMenuItem->deleteLater();
  }
  auto* timer = new TunemarkMenuItemTimer();
  TunemarkManager::tmrMenuItem = timer;
  timer->Type = type;
  timer->Tag = Tag;
  timer->SetPeriod(10);
  timer->SetMode(Timer::ModeSingle);
  return true;
}
