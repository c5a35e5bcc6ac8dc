// The browser's work on large inputs, each timed beside an in-run reference and reported as a ratio
// of medians: a step through the history of a 100,000-row list against the list's own state
// snapshot out and in; folding 100,000 titles (10,000 distinct) against inserting the folded titles
// into a set; parsing the player's reply of 5,000 playlists against splitting its fields alone;
// the Library playlist's rows from a reply of 100,000 tracks against converting the reply and
// splitting its titles.
//
// Genre pictures: GetGenreImage over 10,000 distinct station titles at one size, after a first
// pass has cached every picture (and remembered the titles that match nothing, as a long radio
// list does). The reference, timed alongside in every iteration, is one case-insensitive
// "contains" of each title against the 316 keywords. Counters: "us_per_call" and "x_contains",
// the median time of a call over the reference's. Goal: under 100 microseconds a call.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <vector>

#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPathSetting.h"
#include "browser/BrowserReplyRows.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/PXMLmodule.h"
#include "platform/Bundle.h"
#include "support/BenchTiming.h"

namespace {

constexpr int kStationTitles = 10000;

// Titles as station lists show them: a name, a number, a word or two that may name a genre.
QStringList StationTitles() {
  static const char* const names[] = {"KXRT",          "Radio Nova", "The Wave", "Sunrise FM", "Metro",
                                      "Harbour Radio", "Studio 7",   "Pulse",    "Big City",   "Valley Sound"};
  static const char* const words[] = {"Rock",    "Jazz & Blues",  "News/Talk",   "Classic Hits",   "Top 40",
                                      "Live",    "Country Roads", "Electronica", "Ambient Dreams", "Community",
                                      "Variety", "Hip-Hop",       "Greatest",    "Folk Café",      "Weekend"};
  QStringList titles;
  titles.reserve(kStationTitles);
  for (int i = 0; i < kStationTitles; ++i)
    titles << QStringLiteral("%1 %2 %3")
                  .arg(QString::fromUtf8(names[i % std::size(names)]))
                  .arg(88000 + i)
                  .arg(QString::fromUtf8(words[(i / std::size(names)) % std::size(words)]));
  return titles;
}

QStringList Keywords() {
  SourceManager::ClearCache();
  SourceManager::LoadGenreList();
  QStringList keywords;
  for (const SourceManager::GenreKeyword& row : SourceManager::GenreTable) keywords << row.match;
  SourceManager::ClearCache();
  return keywords;
}

qint64 ContainsEachKeyword(const QStringList& titles, const QStringList& keywords) {
  qint64 found = 0;
  for (const QString& title : titles)
    for (const QString& keyword : keywords)
      if (title.contains(keyword, Qt::CaseInsensitive)) ++found;
  return found;
}

qint64 GenreImageOfEach(const QStringList& titles, int size) {
  qint64 pictures = 0;
  for (const QString& title : titles)
    if (SourceManager::GetGenreImage(title, size, true)) ++pictures;
  return pictures;
}

void BM_GetGenreImage_StationTitles(benchmark::State& state) {
  Bundle::SetResourcesFolderOverride(QStringLiteral(VARNOLITE_RESOURCES_DIR));
  const QStringList titles = StationTitles();
  const QStringList keywords = Keywords();
  constexpr int kSize = 64;
  SourceManager::ClearCache();
  GenreImageOfEach(titles, kSize);  // every picture made and cached once
  std::vector<double> calls, references;
  for (auto _ : state) {
    calls.push_back(SecondsOf([&] { benchmark::DoNotOptimize(GenreImageOfEach(titles, kSize)); }));
    references.push_back(SecondsOf([&] { benchmark::DoNotOptimize(ContainsEachKeyword(titles, keywords)); }));
  }
  state.counters["us_per_call"] = Median(calls) / kStationTitles * 1e6;
  state.counters["x_contains"] = Median(calls) / Median(references);
  SourceManager::ClearCache();
}
BENCHMARK(BM_GetGenreImage_StationTitles)->Unit(benchmark::kMillisecond)->Iterations(10);
void FillList(LargeList& list, int rows) {
  list.DeleteAllRows();
  for (int i = 0; i < rows; ++i) {
    list.AddRow(QStringLiteral("Song number %1 of a long list").arg(i), QString::number(100000 + i),
                QStringLiteral("sng"), false, nullptr);
    list.rows.Note[size_t(i)] = QStringLiteral("3:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
  }
}

// A level of 100,000 rows left for a new level (as a loader leaves it: its rows go into the
// history) and shown again (HistoryJumpTo: the new level's rows go into the history, the first
// level's come back). In-run reference: writing and reading the stored form of the same rows, which
// the history did before.
void BM_HistoryStepOf100kRows(benchmark::State& state) {
  LargeList list;
  list.OpenControl();
  Browser::ResetForTest();
  Browser::list = &list;
  Browser::iHistoryPosition = -1;
  FillList(list, 100000);
  Browser::AddHistory(QStringLiteral("Home"), QString(), QString());
  std::vector<double> step, reference;
  for (auto _ : state) {
    step.push_back(SecondsOf([&] {
      Browser::LeaveHistoryLevel();
      Browser::AddHistory(QStringLiteral("Songs"), QStringLiteral("pls"), QStringLiteral("T"));
      Browser::HistoryJumpTo(0);
    }));
    reference.push_back(SecondsOf([&] { list.LoadState(list.SaveState()); }));
  }
  if (list.ListCount() != 100000) return state.SkipWithError("the level did not come back whole");
  state.counters["step_ms"] = Median(step) * 1e3;
  state.counters["step_vs_save_load"] = Median(step) / Median(reference);
  Browser::list = nullptr;
  Browser::ResetForTest();
}
BENCHMARK(BM_HistoryStepOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// The times the list starts painting.
class PaintTimes : public QObject {
 public:
  std::vector<std::chrono::steady_clock::time_point> starts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) starts.push_back(std::chrono::steady_clock::now());
    return QObject::eventFilter(watched, event);
  }
};

double SecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// A level of 100,000 rows shown again from the history on a list on the screen, as Back and
// Forward show it: the start frame, the slide, then the rest of the step. What runs from the slide's
// last frame until the event loop turns again is the hitch a user sees at the end of the slide
// ("after_slide_ms", median of the steps; it holds the last frame's tick of about 17 ms); what
// runs before its first frame, "before_slide_ms". Run at 100,000 and 200,000 rows: a figure that
// doubles with the rows is work proportional to them. In-run reference: one paint of the list
// showing those rows ("paint_ms"); the hitch is reported against it ("after_slide_vs_paint").
// Goal: neither figure grows with the rows.
void BM_ReopenLevelOf100kRowsOnScreen(benchmark::State& state) {
  LargeList list;
  list.OpenControl();
  list.resize(400, 600);
  list.show();
  Browser::ResetForTest();
  Browser::list = &list;
  Browser::iHistoryPosition = -1;
  FillList(list, 12);
  Browser::AddHistory(QStringLiteral("Home"), QString(), QString());
  Browser::LeaveHistoryLevel();
  FillList(list, int(state.range(0)));
  Browser::AddHistory(QStringLiteral("Songs"), QStringLiteral("pls"), QStringLiteral("T"));
  QCoreApplication::processEvents();
  PaintTimes paints;
  list.installEventFilter(&paints);
  std::vector<double> before, after, paint;
  for (auto _ : state) {
    Browser::HistoryJumpTo(0);
    QCoreApplication::processEvents();
    paints.starts.clear();
    const auto start = std::chrono::steady_clock::now();
    Browser::HistoryJumpTo(1);
    QCoreApplication::processEvents();  // the loop's next turn: what the step left for it
    const auto turned = std::chrono::steady_clock::now();
    if (paints.starts.size() < 2) return state.SkipWithError("the slide painted no frames");
    // The last paint before the turn is the list after the slide; the one before it, the last frame.
    before.push_back(SecondsBetween(start, paints.starts.front()));
    after.push_back(SecondsBetween(paints.starts[paints.starts.size() - 2], turned));
    paint.push_back(SecondsOf([&] { list.repaint(); }));
  }
  list.removeEventFilter(&paints);
  if (list.ListCount() != state.range(0)) return state.SkipWithError("the level did not come back whole");
  state.counters["before_slide_ms"] = Median(before) * 1e3;
  state.counters["after_slide_ms"] = Median(after) * 1e3;
  state.counters["paint_ms"] = Median(paint) * 1e3;
  state.counters["after_slide_vs_paint"] = Median(after) / Median(paint);
  Browser::list = nullptr;
  Browser::ResetForTest();
}
BENCHMARK(BM_ReopenLevelOf100kRowsOnScreen)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(10);

QStringList ManyTitles() {
  QStringList titles;
  for (int i = 0; i < 100000; ++i) {
    const int n = (i * 7919) % 10000;
    titles << (i % 2 ? QStringLiteral("ARTIST NAME %1") : QStringLiteral("Artist Name %1")).arg(n);
  }
  return titles;
}

void BM_StripDuplicatesOf100kTitles(benchmark::State& state) {
  const QStringList input = ManyTitles();
  std::vector<double> strip, reference;
  for (auto _ : state) {
    QStringList titles = input;
    std::vector<qint64> counts;
    strip.push_back(SecondsOf([&] { Browser::StripDuplicates(titles, counts); }));
    benchmark::DoNotOptimize(counts.data());
    QSet<QString> folded;
    reference.push_back(SecondsOf([&] {
      for (const QString& t : input) folded.insert(t.toCaseFolded());
    }));
    benchmark::DoNotOptimize(folded.size());
  }
  state.counters["strip_ms"] = Median(strip) * 1e3;
  state.counters["strip_vs_set_insert"] = Median(strip) / Median(reference);
}
BENCHMARK(BM_StripDuplicatesOf100kTitles)->Unit(benchmark::kMillisecond)->Iterations(20);

// Sources, then 50 folders of 99 playlists each, every folder listed before its contents.
QString PlaylistReply() {
  QStringList id, name, parent, special, visible, smart;
  const auto add = [&](const QString& i, const QString& n, const QString& p, const QString& s, bool isSmart) {
    id << i;
    name << n;
    parent << p;
    special << s;
    visible << QStringLiteral("true");
    smart << (isSmart ? QStringLiteral("true") : QStringLiteral("false"));
  };
  add("L", "Library", "", "Library", false);
  add("M", "Music", "", "Music", false);
  add("V", "Movies", "", "Movies", false);
  add("P", "Podcasts", "", "Podcasts", false);
  add("D", "Party Shuffle", "", "Party Shuffle", false);
  for (int f = 0; f < 50; ++f) {
    const QString folder = QStringLiteral("F%1").arg(f);
    add(folder, QStringLiteral("Folder %1").arg(f), "", "folder", false);
    for (int p = 0; p < 99; ++p) {
      add(QStringLiteral("%1-%2").arg(folder).arg(p), QStringLiteral("Playlist %1 of %2").arg(p).arg(f), folder, "none",
          p % 7 == 0);
    }
  }
  const QString sep = QStringLiteral("<//>");
  return QStringLiteral("<radio>3</radio>") + PXMLmodule::PXML(id.join(sep), "id") +
         PXMLmodule::PXML(name.join(sep), "name") + PXMLmodule::PXML(parent.join(sep), "parent") +
         PXMLmodule::PXML(special.join(sep), "special") + PXMLmodule::PXML(visible.join(sep), "visible") +
         PXMLmodule::PXML(smart.join(sep), "smart");
}

void BM_ParsePlaylistsOf5000(benchmark::State& state) {
  const QString reply = PlaylistReply();
  std::vector<double> parse, reference;
  for (auto _ : state) {
    PlaylistManager::PlaylistList list;
    parse.push_back(SecondsOf([&] { list = PlaylistManager::ParsePlaylists(reply); }));
    benchmark::DoNotOptimize(list.Count());
    qsizetype fields = 0;
    reference.push_back(SecondsOf([&] {
      for (const char* tag : {"id", "name", "parent", "special", "visible", "smart"}) {
        fields += PXMLmodule::GetPXML(reply, QLatin1String(tag)).split(QStringLiteral("<//>")).size();
      }
    }));
    benchmark::DoNotOptimize(fields);
  }
  state.counters["parse_ms"] = Median(parse) * 1e3;
  state.counters["parse_vs_split_fields"] = Median(parse) / Median(reference);
}
BENCHMARK(BM_ParsePlaylistsOf5000)->Unit(benchmark::kMillisecond)->Iterations(20);

// Row icon cache: 100,000 keys of 10 history levels. GetIcon of every key against the linear walk
// to the first equal key over the same keys (the cache's answers without its index), per call;
// ClearUnused with all ten levels in the history, timed whole. Goals: GetIcon under 1 us,
// ClearUnused under 100 ms.
QList<QByteArray> LevelKeys() {
  QList<QByteArray> levels;
  for (int level = 0; level < 10; ++level) {
    KeyList path = KeyList::BinaryWriter();
    for (int n = level; n >= 0; --n) {
      KeyList step = KeyList::BinaryWriter();
      step.AddItem("l", QByteArray::number(n));
      step.AddItem("k", "alb");
      step.AddItem("t", QByteArray::number(1000 + n));
      path.AddItem("i", step.GetData());
    }
    levels << path.GetData();
  }
  return levels;
}

void BM_IconCacheOf100k(benchmark::State& state) {
  const QList<QByteArray> levels = LevelKeys();
  const PicturePtr picture = Picture::Create(1, 1);
  std::vector<double> lookups, walks, clears;
  for (auto _ : state) {
    BrowserIconCache::ResetForTest();
    QList<QByteArray> keys;
    for (int i = 0; i < 100000; ++i) {
      keys << BrowserIconCache::GetNewKey() + levels[i % levels.size()];
      BrowserIconCache::AddIcon(keys.last(), picture);
    }
    const QList<QByteArray> sample = keys.mid(0, 1000) + keys.mid(99000);
    lookups.push_back(SecondsOf([&] {
                        for (const QByteArray& key : sample) benchmark::DoNotOptimize(BrowserIconCache::GetIcon(key));
                      }) /
                      sample.size());
    walks.push_back(SecondsOf([&] {
                      for (const QByteArray& key : sample) benchmark::DoNotOptimize(keys.indexOf(key));
                    }) /
                    sample.size());
    clears.push_back(SecondsOf([&] { BrowserIconCache::ClearUnused(levels); }));
  }
  state.counters["get_us"] = Median(lookups) * 1e6;
  state.counters["get_vs_linear"] = Median(lookups) / Median(walks);
  state.counters["clear_ms"] = Median(clears) * 1e3;
  BrowserIconCache::ResetForTest();
}
BENCHMARK(BM_IconCacheOf100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// SetSelectionFromInfo over 100,000 rows when only a single field of the last row matches: every
// row is examined for every threshold. Reference: one case-insensitive comparison of each row's
// three texts. Goal: under 20 ms.
void BM_SetSelectionFromInfoOf100kRows(benchmark::State& state) {
  LargeList list;
  list.OpenControl();
  FillList(list, 100000);
  list.rows.Title.back() = QStringLiteral("Wanted");
  KeyList info = KeyList::BinaryWriter();
  for (const char* key : {"k", "t", "2", "s", "e"}) info.AddItem(key, "nothing like it");
  info.AddItem("n", "wanted");
  const QByteArray selection = info.GetData();
  std::vector<double> select, reference;
  for (auto _ : state) {
    list.SetListIndex(0, false, false);
    select.push_back(SecondsOf([&] { BrowserPathSetting::SetSelectionFromInfo(&list, selection); }));
    qint64 equal = 0;
    reference.push_back(SecondsOf([&] {
      for (int row = 0; row < list.ListCount(); ++row) {
        equal += list.rows.Title.View(size_t(row)).compare(QLatin1String("wanted"), Qt::CaseInsensitive) == 0;
        equal += list.rows.SubTitle.View(size_t(row)).compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
        equal += list.rows.Note.View(size_t(row)).compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
      }
    }));
    benchmark::DoNotOptimize(equal);
  }
  state.counters["select_ms"] = Median(select) * 1e3;
  state.counters["select_vs_compare"] = Median(select) / Median(reference);
}
BENCHMARK(BM_SetSelectionFromInfoOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// FilterList over 100,000 rows with a word in one title of ten. Reference: the same three
// case-insensitive "contains" over plain string lists. Goal: under 50 ms.
void BM_FilterListOf100kRows(benchmark::State& state) {
  LargeList list;
  list.OpenControl();
  FillList(list, 100000);
  for (int i = 0; i < list.ListCount(); i += 10) list.rows.Title[size_t(i)] += QStringLiteral(" Rainbow");
  const QStringList titles(list.rows.Title.begin(), list.rows.Title.end());
  const QStringList subtitles(list.rows.SubTitle.begin(), list.rows.SubTitle.end());
  const QStringList notes(list.rows.Note.begin(), list.rows.Note.end());
  Browser::list = &list;
  std::vector<double> filter, reference;
  for (auto _ : state) {
    filter.push_back(SecondsOf([&] { Browser::FilterList(QStringLiteral("rainbow")); }));
    qint64 shown = 0;
    reference.push_back(SecondsOf([&] {
      for (qsizetype i = 0; i < titles.size(); ++i) {
        shown += titles[i].contains(QLatin1String("rainbow"), Qt::CaseInsensitive) ||
                 subtitles[i].contains(QLatin1String("rainbow"), Qt::CaseInsensitive) ||
                 notes[i].contains(QLatin1String("rainbow"), Qt::CaseInsensitive);
      }
    }));
    benchmark::DoNotOptimize(shown);
  }
  state.counters["filter_ms"] = Median(filter) * 1e3;
  state.counters["filter_vs_contains"] = Median(filter) / Median(reference);
  Browser::list = nullptr;
}
BENCHMARK(BM_FilterListOf100kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Albums category of a 100,000-track library from a stored reply, as a player may send it:
// one album name per track (10,000 albums), no track ids, UTF-8 as it comes. Parsing, folding,
// sorting by sort keys and adding the rows to a list; the reference is converting the reply to text
// and splitting it at "</>", the least any reading of the text form does. Counters: "ms" and
// "x_convert_split". Goal: under 200 ms.
QByteArray AlbumsReplyOf100kTracks() {
  QStringList names;
  names.reserve(100000);
  for (int i = 0; i < 100000; ++i) names << QStringLiteral("The Album %1 of the Library").arg((i * 7919) % 10000);
  return (QStringLiteral("<alm>") + names.join(QStringLiteral("</>")) + QStringLiteral("</alm>")).toUtf8();
}

void BM_AlbumsCategoryOf100kTracks(benchmark::State& state) {
  const QByteArray reply = AlbumsReplyOf100kTracks();
  LargeList list;
  list.OpenControl();
  std::vector<double> build, reference;
  for (auto _ : state) {
    build.push_back(SecondsOf([&] {
      list.DeleteAllRows();
      BrowserReplyRows::AddToList(list, BrowserReplyRows::Category(reply, QStringLiteral("alm"), {}));
    }));
    reference.push_back(SecondsOf([&] {
      benchmark::DoNotOptimize(BrowserKinds::ReplyList(QString::fromUtf8(reply), QStringLiteral("alm")).size());
    }));
  }
  state.counters["ms"] = Median(build) * 1e3;
  state.counters["x_convert_split"] = Median(build) / Median(reference);
  state.counters["rows"] = list.ListCount();
}
BENCHMARK(BM_AlbumsCategoryOf100kTracks)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Library playlist's rows of a 100,000-track library from the player's reply as it comes
// (UTF-8, about 8 MB): the rows made and put into the list's columns a batch at a time, as a list
// fill does on its worker thread. The reference is converting the reply to text and splitting its
// titles at "</>", the least any reading of the text form does. Counters: "ms" and "x_convert_split".
QByteArray LibraryReplyOf100kTracks() {
  QStringList titles, trackIDs, entryIDs, notes, fresh, enabled;
  for (int i = 0; i < 100000; ++i) {
    titles << QStringLiteral("Song %1 of the Library").arg(i);
    trackIDs << QString::number(100000 + i);
    entryIDs << QString::number(i + 1);
    notes << QStringLiteral("Artist %1 - Album %2").arg(i % 1000).arg(i / 10);
    fresh << (i % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    enabled << QStringLiteral("true");
  }
  const auto field = [](const char* tag, const QStringList& values) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1StringView(tag), values.join(QStringLiteral("</>")));
  };
  return (field("sng", titles) + field("trackid", trackIDs) + field("id", entryIDs) + field("sub", notes) +
          field("new", fresh) + field("enabled", enabled))
      .toUtf8();
}

void BM_LibraryPlaylistRowsOf100kTracks(benchmark::State& state) {
  const QByteArray reply = LibraryReplyOf100kTracks();
  std::vector<double> build, reference;
  int rows = 0;
  for (auto _ : state) {
    build.push_back(SecondsOf([&] { rows = BrowserReplyRows::PlaylistTrackColumns(reply, {}, 0, nullptr).Count(); }));
    reference.push_back(SecondsOf([&] {
      benchmark::DoNotOptimize(BrowserKinds::ReplyList(QString::fromUtf8(reply), QStringLiteral("sng")).size());
    }));
  }
  state.counters["ms"] = Median(build) * 1e3;
  state.counters["x_convert_split"] = Median(build) / Median(reference);
  state.counters["rows"] = rows;
}
BENCHMARK(BM_LibraryPlaylistRowsOf100kTracks)->Unit(benchmark::kMillisecond)->Iterations(10);

// A typed search that finds every track of a 100,000-track library, from the player's reply as it
// comes (UTF-8, about 9 MB: an id, mark, title, note, album and artist per track): albums and
// artists folded and counted, songs sorted by title, all of it put into the list's columns, as a
// list fill does on its worker thread. The reference is converting the reply to text and splitting
// its titles at "</>". Counters: "ms" and "x_convert_split".
QByteArray SearchReplyOf100kTracks() {
  QStringList ids, marks, titles, notes, albums, artists;
  for (int i = 0; i < 100000; ++i) {
    ids << QString::number(100000 + i);
    marks << (i % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    titles << QStringLiteral("Song %1 of the Library").arg((i * 7919) % 100000);
    albums << QStringLiteral("Album %1").arg(i / 10);
    artists << QStringLiteral("Artist %1").arg(i / 30);
    notes << artists.back() + QStringLiteral(" - ") + albums.back();
  }
  const auto field = [](const char* tag, const QStringList& values) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1StringView(tag), values.join(QStringLiteral("</>")));
  };
  return (field("id", ids) + field("pcount", marks) + field("sng", titles) + field("sub", notes) +
          field("alm", albums) + field("art", artists))
      .toUtf8();
}

void BM_SearchRowsOf100kTracks(benchmark::State& state) {
  const QByteArray reply = SearchReplyOf100kTracks();
  const BrowserReplyRows::SearchRules typed{true, false, true, true, false};
  std::vector<double> build, reference;
  int rows = 0;
  for (auto _ : state) {
    build.push_back(
        SecondsOf([&] { rows = BrowserReplyRows::ListRows(BrowserReplyRows::Search(reply, typed)).Count(); }));
    reference.push_back(SecondsOf([&] {
      benchmark::DoNotOptimize(BrowserKinds::ReplyList(QString::fromUtf8(reply), QStringLiteral("sng")).size());
    }));
  }
  state.counters["ms"] = Median(build) * 1e3;
  state.counters["x_convert_split"] = Median(build) / Median(reference);
  state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchRowsOf100kTracks)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
