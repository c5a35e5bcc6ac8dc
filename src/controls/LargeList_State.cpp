// The list's saved view state: the browser keeps one per level of its history and brings a level
// back from it at once, rows, selection, scroll position and messages, without asking the player.
//
// A state is a binary key list: eight settings, then one "item" per row holding that row's own
// binary key list. The browser reads "sp" of stored states itself, so the keys and value forms are
// shared with it. Pictures, loaded flags, check marks, painter bookkeeping and the grid mode are not
// kept: restored rows are loaded again as they are drawn.
#include <algorithm>
#include <array>
#include <climits>

#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/StoredText.h"

namespace {

bool IsTrue(QByteArrayView text) { return KeyList::KeysEqual(text, "True"); }

int ToInt(QByteArrayView text) {
  return static_cast<int>(std::clamp<qint64>(KeyList::ToInt64(text), INT_MIN, INT_MAX));
}

// The fields of a saved row.
enum Field { kKind, kTag, kTag2, kTitle, kDivider, kPlay, kAdd, kIndent, kNote, kSubTitle, kVisible, kHighlighted,
             kUnplayed, kDirectory, kIconID, kFieldCount };
using SavedRow = std::array<QByteArray, kFieldCount>;

// The field a saved row's key names (letter case ignored, as key lists do); -1 for none.
int FieldOf(QByteArrayView key) {
  if (key.size() == 3) return KeyList::KeysEqual(key, "ico") ? kIconID : -1;
  if (key.size() != 1) return -1;
  switch (key[0] | 0x20) {  // lower case for letters; '2', '>' and '+' already have that bit
    case 'k': return kKind;
    case 't': return kTag;
    case '2': return kTag2;
    case 'n': return kTitle;
    case 'd': return kDivider;
    case '>': return kPlay;
    case '+': return kAdd;
    case 'i': return kIndent;
    case 'e': return kNote;
    case 's': return kSubTitle;
    case 'v': return kVisible;
    case 'h': return kHighlighted;
    case 'u': return kUnplayed;
    case 'f': return kDirectory;
    default: return -1;
  }
}

// A saved row's values as stored text, each key's first occurrence; an absent key reads as empty.
// One pass over the items in order instead of a lookup per key: restoring must keep up with a step
// through the browser's history on lists of any length.
SavedRow ReadRow(const QByteArray& data) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(data);
  SavedRow row;
  std::array<bool, kFieldCount> seen{};
  QByteArray key, value;
  for (int i = 0, n = list.ItemCount(); i < n; ++i) {
    list.BinGetItem(i, key, value);
    const int field = FieldOf(key);
    if (field < 0 || seen[field]) continue;
    seen[field] = true;
    row[field] = value;
  }
  return row;
}

}  // namespace

QByteArray LargeList::SaveState() {
  KeyList state = KeyList::BinaryWriter();
  state.AddItem("alt", AlternatingRows);
  state.AddItem("li", ListIndex());
  state.AddItem("sp", ScrollPosition());
  state.AddItem("scale", Scale);
  state.AddItem("auto", AutofitRows);
  state.AddItem("emsg", EmptyMessage());
  state.AddItem("emsg_sub", EmptyMessageSub);
  state.AddItem("prg", Progress);
  KeyList row = KeyList::BinaryWriter();
  const int last = ListUbound();
  for (int i = 0; i <= last; ++i) {
    row.RemoveAllItems();
    row.AddItem("k", LargeListRows::KindText(rows.Kind[i]));
    row.AddItem("t", rows.Tag[i]);
    row.AddItem("2", rows.Tag2[i]);
    row.AddItem("n", rows.Title[i]);
    row.AddItem("d", bool(rows.HasDivider[i]));
    row.AddItem(">", bool(rows.ButtonPlay[i]));
    row.AddItem("+", rows.ButtonAdd[i]);
    row.AddItem("i", rows.Indent[i]);
    row.AddItem("e", rows.Note[i]);
    row.AddItem("s", rows.SubTitle[i]);
    row.AddItem("v", bool(rows.RowVisible[i]));
    row.AddItem("h", bool(rows.Highlighted[i]));
    row.AddItem("u", bool(rows.Unplayed[i]));
    row.AddItem("f", bool(rows.Directory[i]));
    row.AddItem("ico", rows.IconID[i]);
    state.AddItem("item", row.GetData());
  }
  return state.GetData();
}


void LargeList::LoadState(const QByteArray& state) {
  if (state.isEmpty()) return;
  DeleteAllRows();
  KeyList saved;
  saved.BinaryFormat = true;
  saved.AddData(state);
  saved.RemoveItemsAsFound = true;
  // The browser's level does not change while its list is restored.
  const QByteArray pathKey = services.PathKey ? services.PathKey() : QByteArray();
  QByteArray item;
  while (saved.NextItem("item", item)) {
    const SavedRow values = ReadRow(item);
    AddRow(StoredText::FromBytes(values[kTitle]));
    const int row = LastIndex;
    rows.Tag[row] = StoredText::FromBytes(values[kTag]);
    rows.Tag2[row] = StoredText::FromBytes(values[kTag2]);
    rows.Kind[row] = StoredText::FromBytes(values[kKind]);
    rows.Loaded[row] = false;
    rows.HasDivider[row] = IsTrue(values[kDivider]);
    rows.ButtonPlay[row] = IsTrue(values[kPlay]);
    rows.ButtonAdd[row] = StoredText::FromBytes(values[kAdd]);
    rows.Indent[row] = ToInt(values[kIndent]);
    rows.Note[row] = StoredText::FromBytes(values[kNote]);
    rows.SubTitle[row] = StoredText::FromBytes(values[kSubTitle]);
    rows.RowVisible[row] = IsTrue(values[kVisible]);
    rows.Highlighted[row] = IsTrue(values[kHighlighted]);
    rows.Unplayed[row] = IsTrue(values[kUnplayed]);
    rows.Directory[row] = IsTrue(values[kDirectory]);
    rows.IconID[row] = values[kIconID];
    // The picture cached for this row on this level, if any. It comes from the cache under the very
    // key the icon setter would store it under, so it is set here without storing it back.
    rows.pIcon[row] = services.GetIcon ? services.GetIcon(rows.IconID[row] + pathKey) : nullptr;
    rows.pIconCache[row] = nullptr;
  }
  AlternatingRows = IsTrue(saved.GetItem("alt"));
  SetListIndex(ToInt(saved.GetItem("li")), false, false);
  // After the selection, so that the saved position is the one that holds.
  SetScrollPosition(KeyList::ToDouble(saved.GetItem("sp")));
  Scale = KeyList::ToDouble(saved.GetItem("scale"));
  AutofitRows = IsTrue(saved.GetItem("auto"));
  SetEmptyMessage(StoredText::FromBytes(saved.GetItem("emsg")));
  EmptyMessageSub = StoredText::FromBytes(saved.GetItem("emsg_sub"));
  Progress = ToInt(saved.GetItem("prg"));
}
