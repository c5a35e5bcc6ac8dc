#include "controls/LargeListRows.h"

#include <algorithm>
#include <iterator>

#include "core/KeyList.h"
#include "core/StoredText.h"

int LargeListRows::Append(NewRow row) {
  Title.push_back(std::move(row.title));
  Tag.push_back(std::move(row.tag));
  Tag2.emplace_back();
  Kind.push_back(std::move(row.kind));
  Loaded.push_back(row.loaded);
  pIcon.push_back(std::move(row.icon));
  pIconCache.emplace_back();
  IconID.push_back(std::move(row.iconID));
  SubTitle.emplace_back();
  Note.emplace_back();
  Indent.push_back(0);
  HasDivider.push_back(false);
  ButtonPlay.push_back(false);
  ButtonAdd.emplace_back();
  Directory.push_back(row.directory);
  Highlighted.push_back(false);
  Unplayed.push_back(false);
  RowChecked.emplace_back();
  RowVisible.push_back(true);
  RowOnScreen.push_back(false);
  RowBottom.push_back(-1);
  RowMaxX.push_back(-1);
  ColumnRow.push_back(0);
  return Ubound();
}

namespace {

template <class Column>
void Move(Column& to, Column& from) {
  if (to.empty()) {
    to.swap(from);
  } else {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  }
  from.clear();
}

}  // namespace

void LargeListRows::AppendAll(LargeListRows&& more) {
  Move(Title, more.Title);
  Move(Tag, more.Tag);
  Move(Tag2, more.Tag2);
  Move(Kind, more.Kind);
  Move(Loaded, more.Loaded);
  Move(pIcon, more.pIcon);
  Move(pIconCache, more.pIconCache);
  Move(IconID, more.IconID);
  Move(SubTitle, more.SubTitle);
  Move(Note, more.Note);
  Move(Indent, more.Indent);
  Move(HasDivider, more.HasDivider);
  Move(ButtonPlay, more.ButtonPlay);
  Move(ButtonAdd, more.ButtonAdd);
  Move(Directory, more.Directory);
  Move(Highlighted, more.Highlighted);
  Move(Unplayed, more.Unplayed);
  Move(RowChecked, more.RowChecked);
  Move(RowVisible, more.RowVisible);
  Move(RowOnScreen, more.RowOnScreen);
  Move(RowBottom, more.RowBottom);
  Move(RowMaxX, more.RowMaxX);
  Move(ColumnRow, more.ColumnRow);
}

void LargeListRows::Resize(int count) {
  const size_t n = size_t(std::max(0, count));
  Title.resize(n);
  Tag.resize(n);
  Tag2.resize(n);
  Kind.resize(n);
  Loaded.resize(n, false);
  pIcon.resize(n);
  pIconCache.resize(n);
  IconID.resize(n);
  SubTitle.resize(n);
  Note.resize(n);
  Indent.resize(n, 0);
  HasDivider.resize(n, false);
  ButtonPlay.resize(n, false);
  ButtonAdd.resize(n);
  Directory.resize(n, true);
  Highlighted.resize(n, false);
  Unplayed.resize(n, false);
  RowChecked.resize(n);
  RowVisible.resize(n, true);
  RowOnScreen.resize(n, false);
  RowBottom.resize(n, -1);
  RowMaxX.resize(n, -1);
  ColumnRow.resize(n, 0);
}

void LargeListRows::Clear() { *this = LargeListRows(); }

QByteArray LargeListRows::KindText(const QVariant& kind) {
  switch (kind.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::QString:
      return StoredText::ToBytes(kind.toString());
    case QMetaType::QByteArray:
      return kind.toByteArray();
    case QMetaType::Bool:
      return kind.toBool() ? QByteArrayLiteral("True") : QByteArrayLiteral("False");
    default:
      break;
  }
  bool number = false;
  const double value = kind.toDouble(&number);
  return number ? KeyList::StrLong(value) : StoredText::ToBytes(kind.toString());
}
