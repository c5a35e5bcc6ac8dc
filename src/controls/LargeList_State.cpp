// The list's view state: rows, selection, scroll position and messages, brought back at once
// without asking the player. The browser keeps one per level of its history, holding the rows
// themselves (LargeListState); the stored form writes the same as bytes.
//
// A stored state is a binary key list: eight settings, then one "item" per row holding that row's
// own binary key list. Pictures, loaded flags, painter bookkeeping and the grid mode are not kept:
// restored rows are loaded again as they are drawn. Check marks are kept: nothing loads them again
// (they come with the level's list only), so a level shown again would lose its check boxes. A
// state holding the rows keeps no picture either: the browser's icon cache holds them within its
// budget, and a level shown again takes each row's picture from there, or loads it again.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "controls/LargeList.h"
#include "controls/LargeListRecordWriter.h"
#include "controls/LargeListRecords.h"
#include "controls/LargeListSavedRowReader.h"
#include "controls/LargeListSavedRowWriter.h"
#include "core/KeyList.h"
#include "core/StoredText.h"

using LargeListRecords::ForEachItem;
using LargeListRecords::IsTrue;
using LargeListRecords::ToInt;

QByteArray LargeList::SaveState() {
  using Writer = LargeListRecordWriter;
  // The settings first, as text the key list would store.
  const QByteArray values[] = {Writer::Flag(AlternatingRows).toByteArray(), KeyList::StrLong(ListIndex()),
                               KeyList::StrLong(ScrollPosition()),          KeyList::StrLong(Scale),
                               Writer::Flag(AutofitRows).toByteArray(),     StoredText::ToBytes(EmptyMessage()),
                               StoredText::ToBytes(EmptyMessageSub),        KeyList::StrLong(Progress)};
  const char* keys[] = {"alt", "li", "sp", "scale", "auto", "emsg", "emsg_sub", "prg"};
  QByteArray state;
  state.reserve(128 + qsizetype(rows.Count()) * 160);  // about a row's record; grows beyond if need be
  state.append(char(Writer::kWideWidth));
  qsizetype longest = 0;
  for (size_t i = 0; i < std::size(keys); ++i) {
    Writer::Append(state, keys[i], values[i], Writer::kWideWidth);
    longest = std::max(longest, values[i].size());
  }
  LargeListSavedRowWriter writer(rows);
  for (int i = 0; i <= ListUbound(); ++i) longest = std::max(longest, writer.Write(i, state));
  Writer::NarrowLengths(state, Writer::WidthFor(longest));
  state.squeeze();  // may be kept long: no room held beyond its bytes
  return state;
}

void LargeList::LoadState(const QByteArray& state) {
  if (state.isEmpty()) return;
  DeleteAllRows();
  // Every column made at its full length at once, then filled in place: appended row by row, each
  // column would move its rows to new memory as it grew, some twenty times over for 100,000 rows.
  int count = 0;
  ForEachItem(state, [&](QByteArrayView key, QByteArrayView) { count += KeyList::KeysEqual(key, "item"); });
  int row = rows.Count();
  rows.Resize(row + count);
  if (count > 0) LastIndex = rows.Ubound();
  LargeListSavedRowReader reader(*this);
  // The settings, each key's first occurrence.
  const char* settingKeys[] = {"alt", "li", "sp", "scale", "auto", "emsg", "emsg_sub", "prg"};
  std::array<QByteArrayView, std::size(settingKeys)> settings;
  std::array<bool, std::size(settingKeys)> seen{};
  ForEachItem(state, [&](QByteArrayView key, QByteArrayView value) {
    if (KeyList::KeysEqual(key, "item")) return reader.Read(row++, value);
    for (size_t i = 0; i < std::size(settingKeys); ++i) {
      if (seen[i] || !KeyList::KeysEqual(key, settingKeys[i])) continue;
      seen[i] = true;
      settings[i] = value;
      return;
    }
  });
  ApplyStateView({.alternatingRows = IsTrue(settings[0]),
                  .listIndex = ToInt(settings[1]),
                  .scrollPosition = KeyList::ToDouble(settings[2]),
                  .scale = KeyList::ToDouble(settings[3]),
                  .autofitRows = IsTrue(settings[4]),
                  .emptyMessage = StoredText::FromBytes(settings[5]),
                  .emptyMessageSub = StoredText::FromBytes(settings[6]),
                  .progress = ToInt(settings[7])});
}

namespace {

// What a state does not keep of its rows, cleared as the rows go into it: the pictures and their
// scaled copies (a level kept in the history would otherwise hold every picture it ever showed,
// past the icon cache's budget; shown again, a row takes its picture from the cache as it is drawn,
// or the row loader reads it again), and the loaded flags and places on the screen, which a stored
// state does not hold either.
void ForgetRowLooks(LargeListRows& rows) {
  const size_t count = size_t(rows.Count());
  rows.Loaded.assign(count, false);
  rows.pIcon.ClearValues();
  rows.pIconCache.ClearValues();
  rows.RowOnScreen.assign(count, false);
  rows.RowBottom.Fill(-1);
  rows.RowMaxX.Fill(-1);
  rows.ColumnRow.Fill(0);
}

}  // namespace

LargeListState::View LargeList::StateView() const {
  return {.alternatingRows = AlternatingRows,
          .listIndex = ListIndex(),
          .scrollPosition = ScrollPosition(),
          .scale = Scale,
          .autofitRows = AutofitRows,
          .emptyMessage = EmptyMessage(),
          .emptyMessageSub = EmptyMessageSub,
          .progress = Progress};
}

void LargeList::ApplyStateView(const LargeListState::View& view) {
  AlternatingRows = view.alternatingRows;
  SetListIndex(view.listIndex, false, false);
  // After the selection, so that the saved position is the one that holds.
  SetScrollPosition(view.scrollPosition);
  Scale = view.scale;
  AutofitRows = view.autofitRows;
  SetEmptyMessage(view.emptyMessage);
  EmptyMessageSub = view.emptyMessageSub;
  Progress = view.progress;
}

LargeListState LargeList::TakeState() {
  if (PreventDeleteAllRows) return KeepState();
  LargeListState state;
  state.held_ = std::make_shared<LargeListState::Held>();
  state.held_->view = StateView();
  // Column by column into the empty rows of the state: each column changes hands whole.
  state.held_->rows.AppendAll(std::move(rows));
  ForgetRowLooks(state.held_->rows);
  DeleteAllRows();
  return state;
}

LargeListState LargeList::KeepState() const {
  LargeListState state;
  state.held_ = std::make_shared<LargeListState::Held>(LargeListState::Held{rows, StateView()});
  ForgetRowLooks(state.held_->rows);
  return state;
}

void LargeList::LoadState(LargeListState state) {
  if (state.IsEmpty()) return;
  // The rows come back as they are when nothing else shares them, else as a copy.
  const bool shared = state.held_.use_count() > 1;
  LargeListRows kept = shared ? state.held_->rows : LargeListRows();
  if (!shared) kept.AppendAll(std::move(state.held_->rows));
  const LargeListState::View view = shared ? state.held_->view : std::move(state.held_->view);
  state.held_.reset();
  DeleteAllRows();
  const bool any = kept.Count() > 0;
  // Into an emptied list the columns change hands whole; a list that kept its rows
  // (PreventDeleteAllRows) gets them after its own, as the stored form's rows would come.
  rows.AppendAll(std::move(kept));
  if (any) LastIndex = rows.Ubound();
  ApplyStateView(view);
}
