#pragma once
#include <QByteArray>
#include <QString>

// Small questions the browser's loaders and row actions share: the level shown, the selected row,
// kiosk mode and whether the player may be asked now.
namespace BrowserSupport {

bool KioskMode();
// The shown level's kind and target; empty when no level is shown.
QString CurrentKind();
QString CurrentTarget();
// The selected row's index, or -1 when the list has none selected (or there is no list).
int SelectedRow();
// The selected row's title; empty when none is selected.
QString SelectedTitle();
// Whether the player may be asked now (the user may be asked to start it).
bool CanAccess();
// Letter case ignored.
bool SameText(const QString& a, const QString& b);

}  // namespace BrowserSupport
