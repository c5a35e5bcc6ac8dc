// Drops: text, or a text file, dragged onto the pane goes to the owner, which writes it back.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "lyrics/DroppedText.h"
#include "lyrics/cLyricsView.h"
#include "platform/Dialogs.h"

bool cLyricsView::Event_DragEnter(const QMimeData* item) {
  // Kiosk mode is asked first: the owner is not asked at all then.
  if (InKiosk()) return true;
  if (DropText && DropText()) return true;
  const DroppedText::Offer offer = DroppedText::Inspect(item);
  if (offer.other) return true;
  bDragOverHighlight = offer.text || offer.file;
  if (bDragOverHighlight) ReDraw();
  return false;
}

void cLyricsView::Event_DragExit() {
  if (!bDragOverHighlight) return;
  bDragOverHighlight = false;
  ReDraw();
}

void cLyricsView::Event_DropObject(const QMimeData* item) {
  if (!item || InKiosk()) return;
  const std::optional<QString> text = DroppedText::Take(item);
  bDragOverHighlight = false;
  if (!text) {
    // A file that is not a regular file, too large, or unreadable: nothing is handed on.
    Dialogs::Beep();
    ReDraw();
    return;
  }
  if (text->isEmpty()) {
    ReDraw();
    return;
  }
  ReDraw();
  Q_EMIT TextDropped(*text);
}

void cLyricsView::dragEnterEvent(QDragEnterEvent* e) {
  if (Event_DragEnter(e->mimeData()))
    e->ignore();
  else
    e->acceptProposedAction();
}

void cLyricsView::dragMoveEvent(QDragMoveEvent* e) {
  // Accepted on entry, accepted all over the pane.
  e->acceptProposedAction();
}

void cLyricsView::dragLeaveEvent(QDragLeaveEvent*) { Event_DragExit(); }

void cLyricsView::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  Event_DropObject(e->mimeData());
}
