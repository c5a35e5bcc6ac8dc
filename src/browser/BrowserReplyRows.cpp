#include "browser/BrowserReplyRows.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <numeric>

#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserTrackReader.h"
#include "controls/LargeList.h"
#include "core/GlobalModule_Text.h"
#include "core/SharedTexts.h"

namespace BrowserReplyRows {

namespace {

using BrowserKinds::ReplyList;

// Reorders a parallel list by an order from SortedOrder.
template <class List>
void Permute(List& values, const std::vector<qsizetype>& order) {
  List moved;
  moved.reserve(values.size());
  for (qsizetype i : order) moved.push_back(values[size_t(i)]);
  values = std::move(moved);
}

template <class List>
void RemoveAt(List& values, qsizetype i) {
  values.erase(values.begin() + i);
}

// Rows that would show no secondary text get a blank one, so that the list keeps the room for it
// under every title alike.
void FillEmptyNotes(std::vector<BrowserRowRecord>& rows, bool infoUnderTitle) {
  if (!infoUnderTitle) return;
  for (BrowserRowRecord& row : rows) {
    if (row.note.isEmpty()) row.note = QStringLiteral(" ");
  }
}

std::vector<bool> Flags(const QStringList& values) {
  std::vector<bool> flags;
  flags.reserve(size_t(values.size()));
  for (const QString& v : values) flags.push_back(BrowserKinds::IsFlagSet(v));
  return flags;
}

bool SortedCategory(const QString& code) {
  using namespace BrowserKinds;
  return Is(code, kAlbum) || Is(code, kArtist) || Is(code, kComposer) || Is(code, kGenre);
}

}  // namespace

std::vector<qsizetype> SortedOrder(const QStringList& keys) {
  // Folding once per key keeps the comparisons plain: a list of 100,000 names sorts in one go.
  QStringList folded;
  folded.reserve(keys.size());
  for (const QString& key : keys) folded.append(key.toCaseFolded());
  std::vector<qsizetype> order(size_t(keys.size()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&folded](qsizetype a, qsizetype b) { return folded[a] < folded[b]; });
  return order;
}

std::vector<BrowserRowRecord> Category(const QString& reply, const QString& code, const CategoryRules& rules) {
  QStringList names = ReplyList(reply, code);
  QStringList tids = ReplyList(reply, QStringLiteral("tid"));
  SharedTexts shared;
  QStringList notes = ReplyList(reply, QStringLiteral("sub"), -1, shared);
  const bool hasTrackIDs = !tids.isEmpty();
  std::vector<qint64> counts(size_t(names.size()), 0);
  // Without track ids the player may send one name per track: equal names become one counted row.
  if (!hasTrackIDs) Browser::StripDuplicates(names, counts);
  tids.resize(names.size());
  notes.resize(names.size());

  const bool years = BrowserKinds::Is(code, BrowserKinds::kYear);
  if (SortedCategory(code) || years) {
    const std::vector<qsizetype> order = SortedOrder(years ? names : GlobalModule::GetSortArray(names));
    Permute(names, order);
    Permute(tids, order);
    Permute(notes, order);
    Permute(counts, order);
  }
  if (years) {
    if (const qsizetype zero = names.indexOf(QStringLiteral("0")); zero >= 0) {
      RemoveAt(names, zero);
      RemoveAt(tids, zero);
      RemoveAt(notes, zero);
      RemoveAt(counts, zero);
    }
    // Newest first. The ids and notes turn with their names, so each year keeps its own.
    std::reverse(names.begin(), names.end());
    std::reverse(tids.begin(), tids.end());
    std::reverse(notes.begin(), notes.end());
    std::reverse(counts.begin(), counts.end());
  }
  if (const qsizetype empty = names.indexOf(QString()); empty >= 0) {
    RemoveAt(names, empty);
    RemoveAt(tids, empty);
    RemoveAt(notes, empty);
    RemoveAt(counts, empty);
  }

  const QString addButton(BrowserKinds::kButtonAdd);
  std::vector<BrowserRowRecord> rows;
  rows.reserve(size_t(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i) {
    BrowserRowRecord row;
    row.title = names[i];
    row.tag = tids[i];
    row.kind = code;
    if (!notes[i].isEmpty()) {
      row.note = notes[i];
    } else if (counts[size_t(i)] > 0) {
      row.note = shared.Get(Text::CountOf(counts[size_t(i)], u"song", u"songs"));
    }
    // Adding needs the entry's track: an entry the reply gave no id gets no add button.
    if (hasTrackIDs && !row.tag.isEmpty()) row.buttonAdd = addButton;
    row.buttonPlay = rules.canChangePlaylist;
    rows.push_back(std::move(row));
  }
  FillEmptyNotes(rows, rules.infoUnderTitle);
  return rows;
}

namespace {

// Puts the rows in the order of their titles' sort keys, each row's values moved with it.
void SortByTitle(std::vector<BrowserRowRecord>& rows) {
  QStringList titles;  // the rows' own texts, shared, not copied
  titles.reserve(qsizetype(rows.size()));
  for (const BrowserRowRecord& row : rows) titles.append(row.title);
  const std::vector<qsizetype> order = SortedOrder(GlobalModule::GetSortArray(titles));
  titles.clear();
  std::vector<BrowserRowRecord> sorted;
  sorted.reserve(rows.size());
  for (qsizetype i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows = std::move(sorted);
}

}  // namespace

std::vector<BrowserRowRecord> PlaylistTracks(QByteArrayView reply, const PlaylistRules& rules) {
  BrowserTrackReader reader(reply, rules);
  std::vector<BrowserRowRecord> rows;
  rows.reserve(size_t(reader.Count()));
  reader.Read(rows, reader.Count());
  if (rules.sortByTitle) SortByTitle(rows);
  return rows;
}

namespace {

// Album or artist rows: equal names folded into one counted row, sorted by their sort keys.
void AddGroupRows(std::vector<BrowserRowRecord>& rows, QStringList names, const QStringList& pcount,
                  QLatin1StringView kind, const SearchRules& rules) {
  if (names.isEmpty()) return;
  const bool hasUnplayed = !pcount.isEmpty();
  std::vector<bool> flags = Flags(pcount);
  std::vector<qint64> counts(size_t(names.size()), 0);
  if (hasUnplayed) {
    Browser::StripDuplicates(names, counts, flags);
  } else {
    Browser::StripDuplicates(names, counts);
  }
  const std::vector<qsizetype> order = SortedOrder(GlobalModule::GetSortArray(names));
  if (!rows.empty()) rows.back().hasDivider = true;
  const QString kindText(kind);
  SharedTexts countTexts;
  for (qsizetype i : order) {
    BrowserRowRecord row;
    row.title = names[i];
    row.kind = kindText;
    row.note = countTexts.Get(rules.podcastScope ? Text::CountOf(counts[size_t(i)], u"show", u"shows")
                                                 : Text::CountOf(counts[size_t(i)], u"song", u"songs"));
    row.buttonPlay = rules.canChangePlaylist;
    if (hasUnplayed) row.unplayed = flags[size_t(i)];
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<BrowserRowRecord> Search(const QString& reply, const SearchRules& rules) {
  std::vector<BrowserRowRecord> rows;
  if (reply.isEmpty() || BrowserKinds::Is(reply, BrowserKinds::kErrorReply)) return rows;
  const QStringList pcount = ReplyList(reply, QStringLiteral("pcount"));
  AddGroupRows(rows, ReplyList(reply, QStringLiteral("alm")), pcount, BrowserKinds::kAlbum, rules);
  AddGroupRows(rows, ReplyList(reply, QStringLiteral("art")), pcount, BrowserKinds::kArtist, rules);

  QStringList titles = ReplyList(reply, QStringLiteral("sng"));
  const qsizetype n = titles.size();
  QStringList ids = ReplyList(reply, QStringLiteral("id"), n);
  SharedTexts shared;
  QStringList notes = ReplyList(reply, QStringLiteral("sub"), n, shared);
  const bool hasUnplayed = !pcount.isEmpty();
  QStringList flags = pcount;
  flags.resize(n);
  if (rules.sortSongsByTitle) {
    const std::vector<qsizetype> order = SortedOrder(GlobalModule::GetSortArray(titles));
    Permute(titles, order);
    Permute(ids, order);
    Permute(notes, order);
    Permute(flags, order);
  }
  if (n > 0 && !rows.empty()) rows.back().hasDivider = true;
  const QString songKind(BrowserKinds::kSong), addButton(BrowserKinds::kButtonAdd);
  for (qsizetype i = 0; i < n; ++i) {
    BrowserRowRecord row;
    row.title = titles[i];
    row.kind = songKind;
    row.tag = ids[i];
    row.note = notes[i];
    if (hasUnplayed) row.unplayed = BrowserKinds::IsFlagSet(flags[i]);
    const bool hasID = !row.tag.isEmpty();
    row.buttonPlay = rules.canChangePlaylist && hasID;
    if (rules.addButton && hasID) row.buttonAdd = addButton;
    rows.push_back(std::move(row));
  }
  FillEmptyNotes(rows, rules.infoUnderTitle);
  return rows;
}

void AddToList(LargeList& list, const std::vector<BrowserRowRecord>& rows) {
  // An empty list is sized once; a list being added to grows as vectors do (an exact size at each
  // addition would copy every row each time).
  if (list.rows.Count() == 0) list.rows.Reserve(int(rows.size()));
  for (const BrowserRowRecord& r : rows) {
    list.AddRow(r.title, r.tag, r.kind, false, nullptr);
    const size_t i = size_t(list.LastIndex);
    list.rows.Tag2[i] = r.tag2;
    list.rows.Note[i] = r.note;
    list.rows.ButtonPlay[i] = r.buttonPlay;
    list.rows.ButtonAdd[i] = r.buttonAdd;
    list.rows.Unplayed[i] = r.unplayed;
    list.rows.RowChecked[i] = r.checked;
    list.rows.HasDivider[i] = r.hasDivider;
  }
}

namespace {

// Moves the records into the columns from row `at` on. Each record's texts are let go as its row
// goes in: the columns keep their own copies of some (the titles' one buffer), and 100,000 rows'
// worth would otherwise stay until the end.
void PutRecords(LargeListRows& rows, size_t at, std::vector<BrowserRowRecord>& records) {
  for (size_t k = 0; k < records.size(); ++k) {
    BrowserRowRecord& r = records[k];
    const size_t i = at + k;
    rows.Directory[i] = Browser::IsKindDirectory(r.kind);
    rows.Title[i] = std::move(r.title);
    rows.Tag[i] = std::move(r.tag);
    rows.Kind[i] = QVariant(std::move(r.kind));
    rows.Tag2[i] = std::move(r.tag2);
    rows.Note[i] = std::move(r.note);
    rows.ButtonPlay[i] = r.buttonPlay;
    rows.ButtonAdd[i] = std::move(r.buttonAdd);
    rows.Unplayed[i] = r.unplayed;
    rows.RowChecked[i] = r.checked;
    rows.HasDivider[i] = r.hasDivider;
    r = BrowserRowRecord{};
  }
}

// Rows made at a time when the whole list goes into the columns: small beside 100,000, large
// enough that a batch costs nothing of note.
constexpr qsizetype kBatchRows = 4096;

}  // namespace

LargeListRows ListRows(std::vector<BrowserRowRecord>&& records, int leading) {
  leading = std::max(0, leading);
  LargeListRows rows;
  rows.Resize(leading + int(records.size()));
  // The titles' buffer made once at its size, rather than doubled and copied as it fills (each text
  // is kept behind a unit of its length).
  size_t titleUnits = 0;
  for (const BrowserRowRecord& r : records) titleUnits += size_t(r.title.size()) + 1;
  rows.Title.ReserveText(titleUnits);
  PutRecords(rows, size_t(leading), records);
  records.clear();
  return rows;
}

LargeListRows PlaylistTrackColumns(QByteArrayView reply, const PlaylistRules& rules, int firstRows,
                                   const std::function<int(const std::vector<BrowserRowRecord>& first)>& leading) {
  BrowserTrackReader reader(reply, rules);
  LargeListRows rows;
  const qsizetype titleUnits = BrowserReplyField(reply, BrowserKinds::kSong).TextUnits();
  std::vector<BrowserRowRecord> batch;
  reader.Read(batch, std::max<qsizetype>(kBatchRows, firstRows));
  const int lead = leading ? std::max(0, leading(batch)) : 0;
  rows.Resize(lead + int(reader.Count()));
  rows.Title.ReserveText(size_t(titleUnits + reader.Count()));  // as ListRows sizes it
  size_t at = size_t(lead);
  do {
    PutRecords(rows, at, batch);
    at += batch.size();
    batch.clear();
  } while (reader.Read(batch, kBatchRows) > 0);
  return rows;
}

void SetIconKeys(LargeListRows& rows, qint64 first, int fromRow) {
  for (size_t i = size_t(std::max(0, fromRow)); i < rows.IconID.size(); ++i) {
    rows.IconID[i] = QByteArray::number(first + qint64(i) - fromRow);
  }
}

}  // namespace BrowserReplyRows
