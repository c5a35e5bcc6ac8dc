/*
 * Keeps the parallel columns of a list in step while rows are appended, joined, resized or
 * cleared. Joining and reserving go through one walk that pairs each column with its counterpart,
 * and overloads choose between a column's own joining method and plain element moves. Adding a
 * column therefore means extending Append, ForEachColumn and Resize together.
 */
#include "controls/LargeListRows.h"

#include <algorithm>
#include <iterator>

#include "core/KeyList.h"
#include "core/StoredText.h"

// The title and key are passed as references into `row` itself. That works because std::move is
// only a cast and the overload called copies both texts without moving them out of `row`.
int LargeListRows::Append(NewRow&& row) { return Append(row.title, row.tag, std::move(row)); }

int LargeListRows::Append(const QString& title, const QString& tag, NewRow&& row) {
  Title.push_back(title);
  Tag.push_back(tag);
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

// The columns that keep their rows in a form of their own join through their own methods.
template <class Column>
concept JoinsItself = requires(Column& a, Column&& b) {
  // Having an AppendAll is the whole test, yet it also selects the Adopt overload below, so a
  // column that offers AppendAll must offer AdoptBehind as well.
  a.AppendAll(std::move(b));
};

template <JoinsItself Column>
void Move(Column& to, Column& from) {
  to.AppendAll(std::move(from));
}

template <class Column>
void Move(Column& to, Column& from) {
  // Swapping hands over the whole buffer, so no element is moved one by one.
  if (to.empty()) {
    to.swap(from);
  } else {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  }
  // After an insert the source still holds its moved-from elements; clearing brings it to length 0
  // like the other columns.
  from.clear();
}

// `mine` takes over `theirs`, keeping its own first rows in place of theirs.
template <JoinsItself Column>
void Adopt(Column& mine, Column& theirs) {
  mine.AdoptBehind(std::move(theirs));
}

template <class Column>
void Adopt(Column& mine, Column& theirs) {
  // With 3 rows held and 1000 in `theirs`, elements 0 to 2 are overwritten and the 1000 swapped
  // in. `theirs` must be at least as long: with 5 held and 3 there, the last two would be lost.
  const size_t kept = std::min(mine.size(), theirs.size());
  for (size_t i = 0; i < kept; ++i) theirs[i] = std::move(mine[i]);
  mine.swap(theirs);
  theirs.clear();
}

// Calls f(mine, theirs) with each column of `a` and the same column of `b`.
template <class F>
void ForEachColumn(LargeListRows& a, LargeListRows& b, F&& f) {
  f(a.Title, b.Title);
  f(a.Tag, b.Tag);
  f(a.Tag2, b.Tag2);
  f(a.Kind, b.Kind);
  f(a.Loaded, b.Loaded);
  f(a.pIcon, b.pIcon);
  f(a.pIconCache, b.pIconCache);
  f(a.IconID, b.IconID);
  f(a.SubTitle, b.SubTitle);
  f(a.Note, b.Note);
  f(a.Indent, b.Indent);
  f(a.HasDivider, b.HasDivider);
  f(a.ButtonPlay, b.ButtonPlay);
  f(a.ButtonAdd, b.ButtonAdd);
  f(a.Directory, b.Directory);
  f(a.Highlighted, b.Highlighted);
  f(a.Unplayed, b.Unplayed);
  f(a.RowChecked, b.RowChecked);
  f(a.RowVisible, b.RowVisible);
  f(a.RowOnScreen, b.RowOnScreen);
  f(a.RowBottom, b.RowBottom);
  f(a.RowMaxX, b.RowMaxX);
  f(a.ColumnRow, b.ColumnRow);
}

}  // namespace

void LargeListRows::AppendAll(LargeListRows&& more) {
  ForEachColumn(*this, more, [](auto& to, auto& from) { Move(to, from); });
}

void LargeListRows::AdoptBehind(LargeListRows&& whole) {
  ForEachColumn(*this, whole, [](auto& mine, auto& theirs) { Adopt(mine, theirs); });
}

void LargeListRows::Resize(int count) {
  // A negative count becomes 0 here; cast directly to size_t it would turn into a huge size.
  const size_t n = size_t(std::max(0, count));
  Title.resize(n);
  Tag.resize(n);
  Tag2.resize(n);
  Kind.resize(n);
  // A vector's fill value reaches only the rows this call adds; those already held keep theirs.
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

void LargeListRows::Reserve(int count) {
  const size_t n = size_t(std::max(0, count));
  LargeListRows none;  // only the walk's partner
  ForEachColumn(*this, none, [n](auto& column, auto&) { column.reserve(n); });
}

// Assigning a fresh object covers every column, so a new one needs no line here.
void LargeListRows::Clear() { *this = LargeListRows(); }

QByteArray LargeListRows::KindText(const QVariant& kind) {
  switch (kind.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::QString:
      return StoredText::ToBytes(kind.toString());
    case QMetaType::QByteArray:
      return kind.toByteArray();
    // Handled ahead of the number conversion below, which would accept a bool and store it as 1 or
    // 0.
    case QMetaType::Bool:
      return kind.toBool() ? QByteArrayLiteral("True") : QByteArrayLiteral("False");
    default:
      break;
  }
  bool number = false;
  const double value = kind.toDouble(&number);
  return number ? KeyList::StrLong(value) : StoredText::ToBytes(kind.toString());
}
