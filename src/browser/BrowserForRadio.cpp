#include "browser/BrowserForRadio.h"

#include <QString>
#include <QStringList>

#include "browser/Browser.h"

namespace {

// The history's current entry, when its position stands inside both lists.
bool AtAnEntry() {
  const int at = Browser::iHistoryPosition;
  return at >= 0 && at < Browser::sHistoryKind.size() && at < Browser::sHistoryTarget.size();
}

}  // namespace

QString BrowserForRadio::LevelKind() const {
  return AtAnEntry() ? Browser::sHistoryKind[Browser::iHistoryPosition] : QString();
}

QString BrowserForRadio::LevelTarget() const {
  return AtAnEntry() ? Browser::sHistoryTarget[Browser::iHistoryPosition] : QString();
}

bool BrowserForRadio::CanChangePlaylist() const { return Browser::CanChangePlaylist(); }

void BrowserForRadio::ReloadList() { Browser::ReloadList(); }

void BrowserForRadio::UpdateHistory() { Browser::UpdateHistory(QString()); }

// Without a redraw of its own (the radio redraws the list after), and scrolled to the last row
// marked whether or not a mark changed: the rows are new.
void BrowserForRadio::UpdateHighlights() { Browser::UpdateHighlights(false, 2); }

void BrowserForRadio::SelectRandomAndPlay() { Browser::SelectRandomAndPlay(); }
