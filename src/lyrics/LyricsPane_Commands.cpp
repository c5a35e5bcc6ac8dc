// The lyrics pane's commands: the header's tabs, the web search for the lyrics, the encyclopedia
// menu, clearing the field, and text dropped or pasted on the pane written back to the player.
#include <QMenu>
#include <QPointer>

#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/ScriptReplies.h"
#include "core/AlbumArt_Cleanup.h"
#include "core/BundlePictures.h"
#include "core/Preferences.h"
#include "lyrics/LyricsPane.h"
#include "lyrics/LyricsPaneLogic.h"
#include "lyrics/cLyricsView.h"
#include "platform/Dialogs.h"
#include "tunemarks/LinkManager.h"

void LyricsPane::cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y) {
  if (tag.compare(QLatin1String("lyr"), Qt::CaseInsensitive) == 0)
    ShowLyrics();
  else if (tag.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
    ShowDescription();
  else if (tag.compare(QLatin1String("ggl"), Qt::CaseInsensitive) == 0)
    SearchLyricsOnTheWeb();
  else if (tag.compare(QLatin1String("wiki"), Qt::CaseInsensitive) == 0)
    PopUpWikiMenu(control, x);
  else if (tag.compare(QLatin1String("clr"), Qt::CaseInsensitive) == 0)
    ClearField();
}

bool LyricsPane::cLyrics_PreventButton(cLyricsView* control, const QString& tag) {
  return LyricsPaneLogic::PreventButton(tag, w.DisplayingNoTrack(), Preferences::TrackInfoType,
                                        int(w.Track().iTrackKind));
}

void LyricsPane::SearchLyricsOnTheWeb() {
  const TrackInfo song = LinkManager::GetTrackInfoForCurrentTrack();
  LinkManager::SearchLyrics(&song, QStringLiteral("google"));
}

void LyricsPane::PopUpWikiMenu(cLyricsView* view, int x) {
  const TrackInfo song = LinkManager::GetTrackInfoForCurrentTrack();
  const QList<LyricsPaneLogic::LinkRow> rows = LyricsPaneLogic::WikiRows(song.Title, song.Artist, song.Album);
  QMenu menu;
  QIcon icon;
  if (const PicturePtr picture = _x_BrowserLinkWikipedia::BrowserLinkWikipedia())
    icon = QIcon(QPixmap::fromImage(picture->Composite()));
  for (int i = 0; i < rows.size(); ++i) menu.addAction(icon, rows[i].text)->setData(i);
  // Under the button's left edge, at the foot of the header; shown even without rows.
  const QAction* chosen = menu.exec(view->mapToGlobal(QPoint(x, view->HeaderHeight())));
  if (!chosen) return;
  const int row = chosen->data().toInt();
  if (row >= 0 && row < rows.size()) LinkManager::SearchWikipedia(AlbumArt::CleanupField(rows[row].subject, false));
}

void LyricsPane::ClearField() {
  // The track and the field are fixed now: the question is modal only to this window, so the
  // track or the pane's tab may change before it is answered.
  const QString id = w.Track().sCurrentTrackID;
  const std::optional<QString> field = LyricsPaneLogic::WritableField(Preferences::TrackInfoType);
  if (!field) return Dialogs::Beep();
  Dialogs::Question q;
  q.message = QStringLiteral("Are you sure you want to clear the %1 for %2?")
                  .arg(LyricsPaneLogic::FieldNoun(*field), w.Track().title);
  q.explanation = QStringLiteral("This can not be undone.");
  q.buttons = {QStringLiteral("Clear"), QStringLiteral("Cancel")};
  q.cancelIndex = 1;
  q.sheetOf = &w.Widget();
  if (Dialogs::Ask(q) != 0) return;
  WriteBack(id, *field, QString());
}

void LyricsPane::cLyrics_TextDropped(cLyricsView* control, const QString& text) {
  if (w.DisplayingNoTrack()) return;
  const QString id = w.Track().sCurrentTrackID;
  const std::optional<QString> field = LyricsPaneLogic::WritableField(Preferences::TrackInfoType);
  if (!field) return Dialogs::Beep();
  if (LyricsPaneLogic::AskBeforeOverwrite(Preferences::AskBeforeOverwriteLongField, control->Text(), text)) {
    Dialogs::Question q;
    q.message = QStringLiteral("Are you sure you want to over-write the %1 for %2?")
                    .arg(LyricsPaneLogic::FieldNoun(*field), w.Track().title);
    q.explanation = QStringLiteral("This can not be undone.");
    q.buttons = {QStringLiteral("Apply"), QStringLiteral("Always Apply"), QStringLiteral("Cancel")};
    q.cancelIndex = 2;
    q.sheetOf = &w.Widget();
    const int answer = Dialogs::Ask(q);
    if (answer == q.cancelIndex) return;
    if (answer != 0) Preferences::AskBeforeOverwriteLongField = false;
  }
  WriteBack(id, *field, text);
}

namespace {

// The player is asked in turn with the other actions, without holding the window; the outcome
// shows when its answer comes.
// The window owns the pane: while the window is there, so are the pane and its answer.
QCoro::Task<> WriteLongField(LyricsPane& pane, LyricsWindow& w, QString trackId, QString field, QString text) {
  const QPointer<QWidget> window(&w.Widget());
  // The text is an argument of its own in the message to the player, never part of a script.
  const ScriptReply reply =
      co_await PlayerActionQueue::Call(_x_DoSetLongField, ScriptArguments::SetLongField(trackId, field, text));
  if (!window) co_return;
  if (!ScriptReplies::LongFieldWritten(reply)) {
    Dialogs::Beep();
    co_return;
  }
  // Written to a track no longer on display: the pane shows another track and stays as it is.
  if (w.Track().sCurrentTrackID != trackId) co_return;
  w.SetLongField(QStringLiteral("lyr"), QVariant());
  w.SetLongField(QStringLiteral("des"), QVariant());
  pane.ToggleInfo(QString(), true, true);
}

}  // namespace

void LyricsPane::WriteBack(const QString& trackId, const QString& field, const QString& text) {
  WriteLongField(*this, w, trackId, field, text);  // runs on by itself; its task is not kept
}
