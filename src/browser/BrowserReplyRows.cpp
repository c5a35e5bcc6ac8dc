#include "browser/BrowserReplyRows.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserNameTally.h"
#include "browser/BrowserReplyField.h"
#include "browser/BrowserTrackReader.h"
#include "controls/LargeList.h"
#include "core/GlobalModule_Text.h"
#include "core/SharedTexts.h"
#include "core/TextHelpers.h"

namespace BrowserReplyRows {

namespace {

// Rows that would show no secondary text get a blank one, so that the list keeps the room for it
// under every title alike.
void FillEmptyNotes(std::vector<BrowserRowRecord>& rows, bool infoUnderTitle) {
  if (!infoUnderTitle) return;
  for (BrowserRowRecord& row : rows) {
    if (row.note.isEmpty()) row.note = QStringLiteral(" ");
  }
}

bool SortedCategory(const QString& code) {
  using namespace BrowserKinds;
  return Is(code, kAlbum) || Is(code, kArtist) || Is(code, kComposer) || Is(code, kGenre);
}

// Puts the rows in the order of their titles, each row's values moved with it: by the titles' sort
// keys, or with `byKeys` false by the titles themselves.
void SortByTitle(std::vector<BrowserRowRecord>& rows, bool byKeys = true) {
  std::vector<qsizetype> order;
  {
    QStringList titles;  // the rows' own texts, shared, not copied
    titles.reserve(qsizetype(rows.size()));
    for (const BrowserRowRecord& row : rows) titles.append(row.title);
    order = SortedOrder(byKeys ? GlobalModule::GetSortArray(titles) : titles);
  }
  std::vector<BrowserRowRecord> sorted;
  sorted.reserve(rows.size());
  for (qsizetype i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows = std::move(sorted);
}

// Removes the first row titled `title`, if there is one.
void RemoveFirstTitled(std::vector<BrowserRowRecord>& rows, QStringView title) {
  const auto at =
      std::find_if(rows.begin(), rows.end(), [title](const BrowserRowRecord& r) { return r.title == title; });
  if (at != rows.end()) rows.erase(at);
}

// A note read from a reply, shared with its equals (a large list repeats its notes album by album).
// A note past the end of a short column stays null, as a padded value always has.
QString NoteText(QByteArrayView note, SharedTexts& shared) {
  return note.isNull() ? QString() : shared.Get(QString::fromUtf8(note));
}

// The values of a flag column, as many as the reply gave.
std::vector<bool> Flags(BrowserReplyField values) {
  std::vector<bool> flags(size_t(values.Count()));
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = BrowserKinds::IsFlagSetUtf8(values.Next());
  return flags;
}

// A reply field by its tag, given as text.
BrowserReplyField Field(const PiecedBytes& reply, const QString& tag) {
  const QByteArray name = tag.toLatin1();
  return BrowserReplyField(reply, QLatin1StringView(name));  // the field keeps no view of the name
}

}  // namespace

std::vector<qsizetype> SortedOrder(const QStringList& keys) {
  // Folding once per key keeps the comparisons plain: a list of 100,000 names sorts in one go.
  QStringList folded;
  folded.reserve(keys.size());
  for (const QString& key : keys) folded.append(key.toCaseFolded());
  std::vector<qsizetype> order(size_t(keys.size()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&folded](qsizetype a, qsizetype b) { return folded[a] < folded[b]; });
  return order;
}

namespace {

// A category's names, a row each in the reply's order, holding only its title. With `fold`, equal
// names become one row as they are read, and `counts` gets each one's number; otherwise counts
// are 0.
std::vector<BrowserRowRecord> CategoryNames(BrowserReplyField names, bool fold, std::vector<qint64>& counts) {
  std::vector<BrowserRowRecord> rows;
  if (fold) {
    BrowserNameTally tally;
    for (qsizetype left = names.Count(); left > 0; --left) tally.Add(names.NextText());
    QStringList kept;
    std::vector<bool> noFlags;
    tally.Take(kept, counts, noFlags);
    rows.resize(size_t(kept.size()));
    for (size_t i = 0; i < rows.size(); ++i) rows[i].title = std::move(kept[qsizetype(i)]);
  } else {
    rows.resize(size_t(names.Count()));
    for (BrowserRowRecord& row : rows) row.title = names.NextText();
    counts.assign(rows.size(), 0);
  }
  return rows;
}

}  // namespace

std::vector<BrowserRowRecord> Category(const PiecedBytes& reply, const QString& code, const CategoryRules& rules) {
  BrowserReplyField tids(reply, QLatin1StringView("tid"));
  const bool hasTrackIDs = tids.Count() > 0;
  // Without track ids the player may send one name per track: equal names become one counted row.
  std::vector<qint64> counts;
  std::vector<BrowserRowRecord> rows = CategoryNames(Field(reply, code), !hasTrackIDs, counts);
  // Ids and notes go to the rows by place; a short column leaves the last rows without.
  BrowserReplyField notes(reply, QLatin1StringView("sub"));
  SharedTexts shared;
  for (size_t i = 0; i < rows.size(); ++i) {
    BrowserRowRecord& row = rows[i];
    row.tag = tids.NextText();
    row.note = NoteText(notes.Next(), shared);
    if (row.note.isEmpty())
      row.note = counts[i] > 0 ? shared.Get(Text::CountOf(counts[i], u"song", u"songs")) : QString();
  }

  const bool years = BrowserKinds::Is(code, BrowserKinds::kYear);
  if (SortedCategory(code) || years) SortByTitle(rows, !years);
  if (years) {
    RemoveFirstTitled(rows, u"0");
    // Newest first, each year with its own id and note.
    std::reverse(rows.begin(), rows.end());
  }
  RemoveFirstTitled(rows, QStringView());

  const QString addButton(BrowserKinds::kButtonAdd);
  for (BrowserRowRecord& row : rows) {
    row.kind = code;
    // Adding needs the entry's track: an entry the reply gave no id gets no add button.
    if (hasTrackIDs && !row.tag.isEmpty()) row.buttonAdd = addButton;
    row.buttonPlay = rules.canChangePlaylist;
  }
  FillEmptyNotes(rows, rules.infoUnderTitle);
  return rows;
}

std::vector<BrowserRowRecord> PlaylistTracks(const PiecedBytes& reply, const PlaylistRules& rules) {
  BrowserTrackReader reader(reply, rules);
  std::vector<BrowserRowRecord> rows;
  rows.reserve(size_t(reader.Count()));
  reader.Read(rows, reader.Count());
  if (rules.sortByTitle) SortByTitle(rows);
  return rows;
}

namespace {

// Album or artist rows: equal names folded into one counted row as they are read, sorted by their
// sort keys. A row is marked unplayed when any of its entries is.
void AddGroupRows(std::vector<BrowserRowRecord>& rows, BrowserReplyField names, const std::vector<bool>& unplayed,
                  QLatin1StringView kind, const SearchRules& rules) {
  BrowserNameTally tally;
  for (size_t i = 0, n = size_t(names.Count()); i < n; ++i)
    tally.Add(names.NextText(), i < unplayed.size() && unplayed[i]);
  QStringList kept;
  std::vector<qint64> counts;
  std::vector<bool> flags;
  tally.Take(kept, counts, flags);
  if (kept.isEmpty()) return;
  const std::vector<qsizetype> order = SortedOrder(GlobalModule::GetSortArray(kept));
  if (!rows.empty()) rows.back().hasDivider = true;
  const QString kindText(kind);
  SharedTexts countTexts;
  for (qsizetype i : order) {
    BrowserRowRecord row;
    row.title = kept[i];
    row.kind = kindText;
    row.note = countTexts.Get(rules.podcastScope ? Text::CountOf(counts[size_t(i)], u"show", u"shows")
                                                 : Text::CountOf(counts[size_t(i)], u"song", u"songs"));
    row.buttonPlay = rules.canChangePlaylist;
    row.unplayed = flags[size_t(i)];
    rows.push_back(std::move(row));
  }
}

// The song rows, in the reply's order.
std::vector<BrowserRowRecord> SongRows(const PiecedBytes& reply, const std::vector<bool>& unplayed,
                                       const SearchRules& rules) {
  BrowserReplyField titles(reply, BrowserKinds::kSong);
  BrowserReplyField ids(reply, QLatin1StringView("id"));
  BrowserReplyField notes(reply, QLatin1StringView("sub"));
  const QString songKind(BrowserKinds::kSong), addButton(BrowserKinds::kButtonAdd);
  SharedTexts shared;
  std::vector<BrowserRowRecord> rows(size_t(titles.Count()));
  for (size_t i = 0; i < rows.size(); ++i) {
    BrowserRowRecord& row = rows[i];
    row.title = titles.NextText();
    row.kind = songKind;
    row.tag = ids.NextText();
    row.note = NoteText(notes.Next(), shared);
    row.unplayed = i < unplayed.size() && unplayed[i];
    const bool hasID = !row.tag.isEmpty();
    row.buttonPlay = rules.canChangePlaylist && hasID;
    if (rules.addButton && hasID) row.buttonAdd = addButton;
  }
  return rows;
}

}  // namespace

std::vector<BrowserRowRecord> Search(const PiecedBytes& reply, const SearchRules& rules) {
  std::vector<BrowserRowRecord> rows;
  if (reply.isEmpty() || BrowserKinds::IsErrorReply(reply)) return rows;
  // One mark per found song, in the order of every column; albums and artists take theirs by place.
  const std::vector<bool> unplayed = Flags(BrowserReplyField(reply, QLatin1StringView("pcount")));
  AddGroupRows(rows, BrowserReplyField(reply, BrowserKinds::kAlbum), unplayed, BrowserKinds::kAlbum, rules);
  AddGroupRows(rows, BrowserReplyField(reply, BrowserKinds::kArtist), unplayed, BrowserKinds::kArtist, rules);

  std::vector<BrowserRowRecord> songs = SongRows(reply, unplayed, rules);
  if (rules.sortSongsByTitle) SortByTitle(songs);
  if (!songs.empty() && !rows.empty()) rows.back().hasDivider = true;
  rows.reserve(rows.size() + songs.size());
  std::move(songs.begin(), songs.end(), std::back_inserter(rows));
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

LargeListRows PlaylistTrackColumns(const PiecedBytes& reply, const PlaylistRules& rules, int firstRows,
                                   const LeadingRows& leading) {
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
