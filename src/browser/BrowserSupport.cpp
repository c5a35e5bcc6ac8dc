/*
 * Answers small questions about the browser from the shared list and history in the Browser
 * namespace, read afresh on each call, and words the empty list's message when the player is not
 * running. Selection queries go through one checked row lookup.
 */
#include "browser/BrowserSupport.h"

#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "platform/PlayerChannel.h"

namespace BrowserSupport {

QString PlayerUnreachableMessage(const QString& problem) {
  // The full stop is added here, so the problem text should come without one.
  return QStringLiteral("The player cannot be reached: ") + problem + QLatin1Char('.');
}

void ExplainPlayerNotRunning(LargeList* list) {
  if (!list) return;
  const QString problem = PlayerChannel::SocketFolderProblem();
  if (problem.isEmpty()) {
    list->SetEmptyMessage(QString());  // and the list offers to start the player
    return;
  }
  list->EmptyMessageSub = kPlayerUnreachableAdvice;
  list->SetEmptyMessage(PlayerUnreachableMessage(problem));
}

QString CurrentKind() {
  const int level = Browser::iHistoryPosition;
  // The position is checked against this array's own size, so a position of -1 or past the end
  // gives an empty text.
  return level >= 0 && level < Browser::sHistoryKind.size() ? Browser::sHistoryKind[level] : QString();
}

QString CurrentTarget() {
  const int level = Browser::iHistoryPosition;
  return level >= 0 && level < Browser::sHistoryTarget.size() ? Browser::sHistoryTarget[level] : QString();
}

int SelectedRow() {
  if (!Browser::list) return -1;
  const int row = Browser::list->ListIndex();
  // An index outside the rows becomes -1, so callers need only test the sign before reading a
  // column.
  return Browser::list->rows.Contains(row) ? row : -1;
}

QString SelectedTitle() {
  const int row = SelectedRow();
  return row < 0 ? QString() : Browser::list->rows.Title[size_t(row)];
}

bool CanAccess() { return iTunesAccessManager::CanAccess(QString()); }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace BrowserSupport
