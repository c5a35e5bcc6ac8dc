#pragma once
#include <QByteArray>
#include <QString>

class LargeList;

// Small questions the browser's loaders and row actions share: the level shown, the selected row
// and whether the player may be asked now.
namespace BrowserSupport {

// The shown level's kind and target; empty when no level is shown.
QString CurrentKind();
QString CurrentTarget();
// The selected row's index, or -1 when the list has none selected (or there is no list).
int SelectedRow();
// The selected row's title; empty when none is selected.
QString SelectedTitle();
// Whether the player may be asked now (the user may be asked to start it).
bool CanAccess();
// What the empty list says while the player does not run: nothing, so that it offers to start the
// player; or, when the folder where the program and the player meet cannot be used (another user
// owns it), what is wrong and where, since starting the player could not help.
void ExplainPlayerNotRunning(LargeList* list);
// The words for that folder problem (PlayerChannel::SocketFolderProblem), as the list shows them.
QString PlayerUnreachableMessage(const QString& problem);
inline const QString kPlayerUnreachableAdvice = QStringLiteral(
    "The program and the player meet in that folder. Remove it, or start the program with XDG_RUNTIME_DIR set to a "
    "folder of your own.");
// Letter case ignored.
bool SameText(const QString& a, const QString& b);

}  // namespace BrowserSupport
