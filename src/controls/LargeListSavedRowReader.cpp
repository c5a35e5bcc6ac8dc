#include "controls/LargeListSavedRowReader.h"

#include <array>

#include "controls/LargeList.h"
#include "controls/LargeListRecords.h"

using LargeListRecords::IsTrue;
using LargeListRecords::ToInt;

namespace {

// The fields of a saved row.
enum Field {
  kKind,
  kTag,
  kTag2,
  kTitle,
  kDivider,
  kPlay,
  kAdd,
  kIndent,
  kNote,
  kSubTitle,
  kVisible,
  kHighlighted,
  kUnplayed,
  kDirectory,
  kIconID,
  kChecked,
  kFieldCount
};
using SavedRow = std::array<QByteArrayView, kFieldCount>;

// The field a saved row's key names (letter case ignored, as key lists do); -1 for none.
int FieldOf(QByteArrayView key) {
  if (key.size() == 3) return KeyList::KeysEqual(key, "ico") ? kIconID : -1;
  if (key.size() != 1) return -1;
  switch (key[0] | 0x20) {  // lower case for letters; '2', '>' and '+' already have that bit
    case 'k':
      return kKind;
    case 't':
      return kTag;
    case '2':
      return kTag2;
    case 'n':
      return kTitle;
    case 'd':
      return kDivider;
    case '>':
      return kPlay;
    case '+':
      return kAdd;
    case 'i':
      return kIndent;
    case 'e':
      return kNote;
    case 's':
      return kSubTitle;
    case 'v':
      return kVisible;
    case 'h':
      return kHighlighted;
    case 'u':
      return kUnplayed;
    case 'f':
      return kDirectory;
    case 'c':
      return kChecked;
    default:
      return -1;
  }
}

// A saved row's values as stored text, each key's first occurrence; an absent key reads as empty.
SavedRow ReadRow(QByteArrayView data) {
  SavedRow row;
  std::array<bool, kFieldCount> seen{};
  LargeListRecords::ForEachItem(data, [&](QByteArrayView key, QByteArrayView value) {
    const int field = FieldOf(key);
    if (field < 0 || seen[size_t(field)]) return;
    seen[size_t(field)] = true;
    row[size_t(field)] = value;
  });
  return row;
}

}  // namespace

LargeListSavedRowReader::LargeListSavedRowReader(LargeList& list)
    : list_(list), pathKey_(list.delegate() ? list.delegate()->PathKey() : QByteArray()) {}

void LargeListSavedRowReader::Read(int row, QByteArrayView record) {
  const SavedRow values = ReadRow(record);
  LargeListRows& rows = list_.rows;
  const size_t r = size_t(row);
  // The texts are decoded straight into their columns, which share a text equal to the
  // previous row's (and, for notes and subtitles, to any row's) themselves.
  rows.Title.SetStored(r, values[kTitle]);
  rows.Kind[r] = QVariant(kind_.Read(values[kKind]));
  rows.Directory[r] = IsTrue(values[kDirectory]);
  // The keys are mostly numbers: read straight from their digits, without a text in between.
  rows.Tag.SetStored(r, values[kTag], [this](QByteArrayView bytes) { return tag_.Read(bytes); });
  rows.Tag2.SetStored(r, values[kTag2], [this](QByteArrayView bytes) { return tag2_.Read(bytes); });
  rows.IconID.SetStored(r, values[kIconID], [this](QByteArrayView bytes) { return iconID_.Read(bytes); });
  rows.HasDivider[r] = IsTrue(values[kDivider]);
  rows.ButtonPlay[r] = IsTrue(values[kPlay]);
  rows.ButtonAdd[r] = add_.Read(values[kAdd]);
  rows.Indent[r] = ToInt(values[kIndent]);
  rows.Note.SetStored(r, values[kNote]);
  rows.SubTitle.SetStored(r, values[kSubTitle]);
  rows.RowVisible[r] = IsTrue(values[kVisible]);
  rows.Highlighted[r] = IsTrue(values[kHighlighted]);
  rows.Unplayed[r] = IsTrue(values[kUnplayed]);
  // No stored check mark: the row has no check box.
  rows.RowChecked[r] = values[kChecked].isNull() ? std::nullopt : std::optional<bool>(IsTrue(values[kChecked]));
  // The picture cached for this row on this level, if any. It comes from the cache under the very
  // key the icon setter would store it under (the stored key as it reads back, then the level's),
  // so it is set here without storing it back.
  if (LargeList::Delegate* delegate = list_.delegate()) {
    iconKey_.resize(0);
    iconKey_.append(values[kIconID]).append(pathKey_);
    rows.pIcon[r] = delegate->GetIcon(iconKey_);
  }
}
