// The list control's rows, selection, scroll position and view settings.
#include <QDebug>
#include <QPointer>
#include <algorithm>

#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "core/StoredText.h"
#include "platform/Clock.h"

LargeList::LargeList(QWidget* parent) : Canvas(parent) {
  // Every paint fills what it repaints: repaint without erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetUpRefreshTimers();
  SetUpInput();
}

void LargeList::OpenControl() {
  retinaMultiple = 1;
  Progress = -2;
  selection_.Deselect();
  input.iMouseInRow = -1;
  Scale = 1.0;
  ScaleMultiplier = BrowserPreferences::ListScale / 100;
  Canvas::OpenControl();
}

// ---- rows ----

void LargeList::AddRow(const QString& title, const QVariant& tag, const QVariant& kind, bool loaded, PicturePtr icon) {
  LargeListRows::NewRow row;
  row.kind = kind;
  row.loaded = loaded;
  row.icon = std::move(icon);
  row.iconID = NewIconKey();
  row.directory = IsKindDirectory(kind);
  // A key given as text (the usual case) is read where the variant holds it.
  if (tag.typeId() == QMetaType::QString) {
    LastIndex = rows.Append(title, *static_cast<const QString*>(tag.constData()), std::move(row));
  } else {
    LastIndex = rows.Append(title, tag.isValid() ? tag.toString() : QString(), std::move(row));
  }
}

void LargeList::AppendRows(LargeListRows&& more) {
  if (more.Count() == 0) return;
  rows.AppendAll(std::move(more));
  LastIndex = rows.Ubound();
}

void LargeList::AdoptRowsBehind(LargeListRows&& whole) {
  if (whole.Count() <= rows.Count()) return;
  rows.AdoptBehind(std::move(whole));
  LastIndex = rows.Ubound();
}

void LargeList::RemoveRowsFrom(int first) {
  first = std::max(0, first);
  if (first >= rows.Count()) return;
  ClearTextScrollerTimerAll();
  if (ListIndex() >= first) selection_.Deselect();
  if (input.iMouseInRow >= first) input.iMouseInRow = -1;
  SetScrollPosition(0);
  rows.Resize(first);
  LastIndex = rows.Ubound();
  redrawItemQueue.DropFrom(first);
  ++rowsGeneration_;
}

void LargeList::DeleteAllRows() {
  if (PreventDeleteAllRows) return;
  ClearTextScrollerTimerAll();
  Scale = 0.5;
  input.iLastClickTick = 0;
  selection_.Deselect();
  LastIndex = -1;
  SetScrollPosition(0);
  SetEmptyMessage(QString());
  EmptyMessageSub.clear();
  Progress = -2;
  rows.Clear();
  // Row numbers that the row loader or the redraw queue took before now name other rows.
  redrawItemQueue.DropFrom(0);
  ++rowsGeneration_;
  Q_EMIT DeletedAllRows();
}

void LargeList::DoLoadRow(int row) {
  if (!CheckRow(row, "DoLoadRow")) return;
  const quint64 generation = rowsGeneration_;
  Q_EMIT LoadRow(row);
  // The owner's handler may have emptied the list; the number then names no row or another one.
  if (generation == rowsGeneration_ && rows.Contains(row)) rows.Loaded[row] = true;
}

QCoro::Task<> LargeList::DoLoadRowAsync(int row) {
  if (!CheckRow(row, "DoLoadRowAsync")) co_return;
  const quint64 generation = rowsGeneration_;
  // The owner's loader may wait on the player, whose answer can come after the list is gone.
  const QPointer<LargeList> self(this);
  if (LoadRowAwaitable) {
    co_await LoadRowAwaitable(row);
  } else {
    Q_EMIT LoadRow(row);
  }
  if (self && generation == rowsGeneration_ && rows.Contains(row)) rows.Loaded[row] = true;
}

PicturePtr LargeList::Icon(int row) const { return CheckRow(row, "Icon") ? rows.pIcon[row] : nullptr; }

void LargeList::SetIcon(int row, PicturePtr picture) {
  if (!CheckRow(row, "SetIcon")) return;
  rows.pIcon[row] = picture;
  rows.pIconCache[row] = nullptr;
  // A missing picture is stored too: the row's key then stands for "no picture" on this level.
  if (delegate_) delegate_->AddIcon(IconCacheKey(row), picture);
}

void LargeList::TakeCachedIcon(int row) {
  if (!delegate_ || !rows.Contains(row) || rows.Loaded[size_t(row)] || rows.pIcon.At(size_t(row))) return;
  rows.pIcon[size_t(row)] = delegate_->GetIcon(IconCacheKey(row));
}

QByteArray LargeList::IconCacheKey(int row) {
  return rows.IconID[row] + (delegate_ ? delegate_->PathKey() : QByteArray());
}

bool LargeList::CheckRow(int row, const char* where) const {
  if (rows.Contains(row)) return true;
  qWarning().noquote() << QStringLiteral("<Error> LargeList.%1: row %2 is not in 0..%3")
                              .arg(QLatin1String(where))
                              .arg(row)
                              .arg(ListUbound());
  return false;
}

// ---- selection and scrolling ----

void LargeList::SetListIndex(int value, bool redraw, bool raiseEvent) {
  ClearTextScrollerTimer(0);
  // Only the user's own moves are told: the row located for them is theirs to leave.
  if (raiseEvent) locatedRow_.reset();
  const int old = selection_.Select(value, ListUbound(), Ticks());
  const int row = selection_.Index();
  const double before = ScrollPosition();
  if (row != -1) ScrollToRow(row, false);
  if (redraw) {
    if (ScrollPosition() != before) {
      Refresh();
    } else {
      DrawItem(old);
      DrawItem(row);
    }
  }
  if (raiseEvent && row != old) Q_EMIT SelectionChanged();
}

int LargeList::ListIndexAsDisplayed() const {
  const int row = ListIndex();
  return rows.Contains(row) && !rows.RowVisible[row] ? -1 : row;
}

// A position set on purpose (the user's scroll, a level's kept place, new rows at the top) is the
// one shown: a centre still waiting for its paint is dropped, and a located row given up.
void LargeList::SetScrollPosition(double value) {
  centreAtPaint_.reset();
  locatedRow_.reset();
  selection_.SetScrollPosition(value, Ticks());
}

bool LargeList::IsScrolling() const { return selection_.IsScrolling(Ticks()); }

void LargeList::ClickRow(int x, int y, bool closest) {
  // A row spans the list's width, so in the list any x within the rows finds the row at y.
  if (!bGridView) x = LargeListHitTest::kLeftMargin;
  SetListIndex(RowAtXY(x, y, closest), true, true);
}

// ---- view settings ----

void LargeList::SetGridView(bool value) {
  ClearTextScrollerTimerAll();
  bGridView = value;
}

void LargeList::SetEmptyMessage(const QString& value) {
  ShowLaunchButton = !PlayerRunning();
  mEmptyMessage = value;
}

// ---- what the list asks of the browser and the player ----

QByteArray LargeList::NewIconKey() { return delegate_ ? delegate_->NewIconKey() : QByteArray(); }

bool LargeList::IsKindDirectory(const QVariant& kind) {
  if (!delegate_) return true;
  const QString text =
      kind.typeId() == QMetaType::QString ? kind.toString() : StoredText::FromBytes(LargeListRows::KindText(kind));
  return delegate_->IsKindDirectory(text);
}

bool LargeList::PlayerRunning() { return delegate_ && delegate_->PlayerRunning(); }
