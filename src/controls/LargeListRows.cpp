#include "controls/LargeListRows.h"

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
  RowMaxY.push_back(-1);
  RowMaxX.push_back(-1);
  ColumnRow.push_back(0);
  return Ubound();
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
