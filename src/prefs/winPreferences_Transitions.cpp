// The Presentation pane's Transitions section: a star rating per transition kind (held in the list
// until OK), the length used by Preview and stored on OK, the flip interval, and Preview, which
// plays the selected kind once on the main window.
#include <QCursor>
#include <QGuiApplication>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BundlePictures.h"
#include "core/Preferences.h"
#include "core/TransitionManager.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "prefs/PrefsHost.h"
#include "prefs/TransitionChoices.h"
#include "prefs/winPreferences.h"

namespace {

constexpr int kStarColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kBandHeight = 11;

// A cell's tag: the star cell's working rating, the name cell's kind id.
qint64 Tag(const Listbox* list, int row, int column) {
  const QTableWidgetItem* cell = list->item(row, column);
  return cell ? cell->data(Qt::UserRole).toLongLong() : 0;
}

}  // namespace

void winPreferences::LoadTransitions() {
  const int durationRow = TransitionChoices::RowOfDuration(Preferences::TransitionDuration);
  if (durationRow >= 0) popTransitionDuration()->SetListIndex(durationRow);
  popFlip()->clear();
  for (const auto& interval : TransitionChoices::FlipIntervals()) {
    PopFlipAdd(QString::fromLatin1(interval.label), interval.seconds);
  }
  // A popup selects its first row by itself; only a row of the stored interval counts.
  if (popFlip()->findData(qlonglong(Preferences::AutoFlipDelay)) < 0) popFlip()->SetListIndex(1);
  LoadTransitionList();
}

void winPreferences::SaveTransitions(PrefsSaveMarks&) {
  Preferences::TransitionDuration = GetTransitionDurationFromPopup();
  if (popFlip()->ListIndex() >= 0) {
    const qint64 delay = popFlip()->itemData(popFlip()->ListIndex()).toLongLong();
    if (delay != Preferences::AutoFlipDelay) {
      Preferences::AutoFlipDelay = delay;
      PrefsHost::Current().SetAutoFlipPeriod(int(delay * 1000));
    }
  }
  // Counts follow the ratings: without a star click the user's counts stay as they have grown.
  if (!bChangedTransitions) return;
  Listbox* list = listTransition();
  for (int row = 0; row < list->rowCount(); ++row) {
    TransitionManager::SetRating(Tag(list, row, kNameColumn), Tag(list, row, kStarColumn));
  }
  TransitionManager::ResetCounts();
}

void winPreferences::PopFlipAdd(const QString& label, int seconds) {
  PopupMenu* menu = popFlip();
  menu->AddRow(label);
  const int row = menu->count() - 1;
  menu->setItemData(row, qlonglong(seconds));
  if (seconds == Preferences::AutoFlipDelay) menu->SetListIndex(row);
}

double winPreferences::GetTransitionDurationFromPopup() const {
  return TransitionChoices::DurationOfRow(popTransitionDuration()->ListIndex());
}

void winPreferences::LoadTransitionList() {
  Listbox* list = listTransition();
  list->setRowCount(0);
  for (const auto& kind : TransitionChoices::Kinds()) AddEntry(QString::fromLatin1(kind.name), int(kind.rated));
  list->sortItems(kNameColumn, Qt::AscendingOrder);
  list->setCurrentCell(0, kNameColumn);
}

void winPreferences::AddEntry(const QString& name, int id) {
  Listbox* list = listTransition();
  const int row = list->rowCount();
  list->insertRow(row);
  auto* stars = new QTableWidgetItem(QStringLiteral(" "));
  stars->setData(Qt::UserRole, qlonglong(TransitionManager::Rating(id)));
  auto* title = new QTableWidgetItem(name);
  title->setData(Qt::UserRole, qlonglong(id));
  list->setItem(row, kStarColumn, stars);
  list->setItem(row, kNameColumn, title);
}

int winPreferences::SelectedTransitionRow() const {
  const QModelIndexList rows = listTransition()->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void winPreferences::ClickSelectedSlider() {
  bMouseDragTransitions = true;
  Listbox* list = listTransition();
  const int row = SelectedTransitionRow();
  QTableWidgetItem* cell = row >= 0 ? list->item(row, kStarColumn) : nullptr;
  if (!cell) return;
  const PicturePtr strip = _x_StarRating::StarRating();
  // Horizontal only: the rating stays with the row first clicked wherever the pointer goes.
  const int offset = list->mapFromGlobal(QCursor::pos()).x();
  const int rating = TransitionChoices::RatingAtOffset(offset, strip ? strip->Width() : 0);
  if (rating == cell->data(Qt::UserRole).toLongLong()) return;
  cell->setData(Qt::UserRole, qlonglong(rating));
  list->viewport()->update(list->visualItemRect(cell));
}

bool winPreferences::listTransition_CellTextPaint(Listbox* list, Graphics& g, int row, int column, int, int) {
  if (column != kStarColumn) return false;
  const PicturePtr strip = _x_StarRating::StarRating();
  if (!strip) return true;
  // The strip is a mask: the stars show in the colour the list gives the cell's text.
  PicturePtr stars = Picture::Create(strip->Width(), kBandHeight);
  if (!stars) return true;
  stars->MutableImage().fill(g.ForeColor().ToQColor());
  PicturePtr mask = stars->Mask();
  mask->MutableImage().fill(Qt::white);
  Graphics& m = mask->Surface();
  m.DrawPicture(strip, 0, -TransitionChoices::StarBandTop(double(Tag(list, row, kStarColumn)), strip->Height()));
  m.End();
  g.DrawPicture(stars, 0, int(g.Height() / 2.0 - kBandHeight / 2.0));
  return true;
}

bool winPreferences::listTransition_CellClick(Listbox* list, int row, int column, int, int) {
  if (column != kStarColumn || row < 0 || row >= list->rowCount()) return false;
  bChangedTransitions = true;
  list->setCurrentCell(row, kNameColumn);
  ClickSelectedSlider();
  tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  return true;
}

void winPreferences::tmrMouseDrag_Action(Timer* timer) {
  if (QGuiApplication::mouseButtons() == Qt::NoButton) return timer->SetMode(Timer::ModeOff);
  if (bMouseDragTransitions) ClickSelectedSlider();
}

void winPreferences::listTransition_Change(Listbox*) { btnPreview()->setEnabled(SelectedTransitionRow() >= 0); }

bool winPreferences::listTransition_KeyDown(Listbox* list, const QString& key) {
  if (!TransitionChoices::TypesToSelect(key)) return false;
  const qint64 now = Ticks();
  if (now - iLastKeyDown > TransitionChoices::kKeyPauseTicks) sKeyBuffer.clear();
  iLastKeyDown = now;
  sKeyBuffer += key;
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row)
    names << (list->item(row, kNameColumn) ? list->item(row, kNameColumn)->text() : QString());
  const int row = TransitionChoices::FirstRowStartingWith(names, sKeyBuffer);
  if (row >= 0) list->setCurrentCell(row, kNameColumn);
  return true;
}

void winPreferences::popTransitionDuration_Change(PopupMenu*) {}

bool winPreferences::stTransMessage1_MouseDown(Label*, int, int) { return false; }

void winPreferences::btnPreview_Action(PushButton*) {
  PrefsHost& host = PrefsHost::Current();
  // The browser may have taken all of the display's room; it comes back when this window closes.
  if (!host.ViewHasRoom() && GlobalModule::BrowserOpen) {
    bBrowserNeedsShow = true;
    host.ToggleBrowser(true);
  }
  const int row = SelectedTransitionRow();
  if (row < 0) return;
  const int kind = TransitionChoices::PreviewKind(Tag(listTransition(), row, kNameColumn));
  if (!host.ViewHasRoom()) {
    Dialogs::MsgBox(QStringLiteral(
        "Error occured trying to render transition. Please report this with as much detail as possible."));
    return;
  }
  host.PlayTransition(kind, int(GetTransitionDurationFromPopup()));
}
