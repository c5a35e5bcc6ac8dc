// The list's saved view state: the browser keeps one per level of its history and brings a level
// back from it at once, rows, selection, scroll position and messages, without asking the player.
//
// A state is a binary key list: eight settings, then one "item" per row holding that row's own
// binary key list. The browser reads "sp" of stored states itself, so the keys and value forms are
// shared with it. Pictures, loaded flags, check marks, painter bookkeeping and the grid mode are not
// kept: restored rows are loaded again as they are drawn.
#include <algorithm>
#include <array>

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
  state.squeeze();  // kept in the browser's history: no room held beyond its bytes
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
  AlternatingRows = IsTrue(settings[0]);
  SetListIndex(ToInt(settings[1]), false, false);
  // After the selection, so that the saved position is the one that holds.
  SetScrollPosition(KeyList::ToDouble(settings[2]));
  Scale = KeyList::ToDouble(settings[3]);
  AutofitRows = IsTrue(settings[4]);
  SetEmptyMessage(StoredText::FromBytes(settings[5]));
  EmptyMessageSub = StoredText::FromBytes(settings[6]);
  Progress = ToInt(settings[7]);
}
