#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "controls/LargeListBlockArray.h"
#include "controls/LargeListIntColumn.h"
#include "controls/LargeListNumberColumn.h"
#include "controls/LargeListSharedColumn.h"
#include "controls/LargeListSparseColumn.h"
#include "controls/LargeListTextColumn.h"
#include "platform/Picture.h"

// The rows of a list control, kept column by column: one vector per field, all of one length, the
// row index being the position in them. A level of tens of thousands of rows is filled by plain
// appends, without an object per row; the costly fields (subtitle, icon) are filled in later.
//
// Only Append adds rows and only Clear removes them, so every column always has the same length.
// The owner fills the other fields of a row by index right after adding it.
class LargeListRows {
 public:
  // The fields a new row starts with besides its defaults.
  struct NewRow {
    QString title;
    QString tag;
    QVariant kind;  // invalid: no kind
    bool loaded = false;
    PicturePtr icon;
    QByteArray iconID;
    bool directory = true;
  };

  // The texts are kept in one buffer a column (see LargeListTextColumn); notes and subtitles repeat
  // (an album's every track), so those keep each distinct text once.
  LargeListTextColumn Title;
  // The keys are mostly numbers, stored as such (see LargeListNumberColumn); any text reads back as
  // written.
  LargeListNumberColumn<QString> Tag;   // the owner's key of the row
  LargeListNumberColumn<QString> Tag2;  // a second key
  // normally a short text code ("sng", "pls" ...); invalid when none. Kept once per distinct kind.
  LargeListSharedColumn<QVariant> Kind;
  std::vector<bool> Loaded;  // the row's costly fields have been filled in
  // The icon as the owner gave it and its copy scaled for drawing; owners go through the list's Icon.
  // Only the rows shown so far have them, so only those rows cost anything.
  LargeListSparseColumn<PicturePtr> pIcon;
  LargeListSparseColumn<PicturePtr> pIconCache;
  LargeListNumberColumn<QByteArray> IconID;  // the row's key in the browser's icon cache
  LargeListTextColumn SubTitle{LargeListTextColumn::Sharing::EqualTexts};
  LargeListTextColumn Note{LargeListTextColumn::Sharing::EqualTexts};
  LargeListIntColumn Indent;  // nearly always 0: kept as that rule (see LargeListIntColumn)
  std::vector<bool> HasDivider;
  std::vector<bool> ButtonPlay;
  LargeListSharedColumn<QString> ButtonAdd;  // "", "add", "rem", "fav_add" or "fav_rem"
  std::vector<bool> Directory;               // the row opens a deeper list
  std::vector<bool> Highlighted;
  std::vector<bool> Unplayed;
  LargeListBlockArray<std::optional<bool>> RowChecked;  // empty: the row has no check box
  std::vector<bool> RowVisible;
  // Written by the painters: where the row lay at the last paint. The bottom edge is in the list's
  // own coordinates (the first row's top at 0, whatever the scroll), so scrolling moves no row's
  // bottom; the control's LargeList::RowMaxY gives the edge on screen. -1: the row has no place.
  // The list view keeps its bottoms as the rule "one row height apart" while every row is shown,
  // and leaves the grid's places (RowMaxX, ColumnRow) at their rule of -1 and 0.
  std::vector<bool> RowOnScreen;
  LargeListIntColumn RowBottom;
  LargeListIntColumn RowMaxX;
  LargeListIntColumn ColumnRow;

  // Index of the last row; -1 when there are none.
  int Ubound() const { return static_cast<int>(Title.size()) - 1; }
  int Count() const { return static_cast<int>(Title.size()); }
  bool Contains(int row) const { return row >= 0 && row < Count(); }

  // Appends one row to every column; returns its index.
  int Append(NewRow&& row);
  // The same for a filler that holds the title and key already: they go straight into their
  // columns, without a copy of the text objects on the way (which counts at 100,000 rows).
  // `rest`'s own title and key are not used.
  int Append(const QString& title, const QString& tag, NewRow&& rest);
  // Appends every row of `more` (whose columns are all of one length), leaving it empty; when
  // this holds no rows the columns are taken over whole, so a list built elsewhere costs nothing.
  void AppendAll(LargeListRows&& more);
  // Takes over `whole`, whose first Count() rows stand in for the rows held here: those stay as
  // they are, with whatever was filled in since they came, and the rest of `whole` follows them.
  // A few rows shown first and the large rest built elsewhere become one list at the cost of the
  // few rows, where appending would move every row of the rest. `whole` is left empty.
  void AdoptBehind(LargeListRows&& whole);
  // Sizes every column for `count` rows with each row's defaults, for a builder that then fills
  // the fields by index.
  void Resize(int count);
  // Makes room in every column for `count` rows in all, for a filler that knows how many come.
  void Reserve(int count);
  // Empties every column.
  void Clear();

  // A kind as stored text: a text as its UTF-8 bytes, a number in the stored number form, nothing
  // for no kind.
  static QByteArray KindText(const QVariant& kind);
};
