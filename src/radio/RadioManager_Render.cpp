// Showing a directory level, or one of the station lists, in the browser list.
#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "platform/WorkerPools.h"
#include "radio/RadioBrowser.h"
#include "radio/RadioListing.h"
#include "radio/RadioListingRows.h"
#include "radio/RadioManager.h"
#include "radio/RadioManager_Rows.h"

namespace RadioManager {

RadioListingRows::Options RowOptions() {
  RadioListingRows::Options options;
  options.minBitrate = BrowserPreferences::RadioMinBitrate;
  options.infoUnderTitle = BrowserPreferences::ListItemInfoUnderTitle;
  options.canPlay = TheBrowser().CanChangePlaylist();
  options.multipleBitrates = IncludeMutlipleBitrates();
  options.favoriteIDs = sFavoriteID;
  return options;
}

void AddRows(LargeList* list, const std::vector<RadioListingRows::Row>& rows) {
  for (const RadioListingRows::Row& row : rows) {
    list->AddRow(row.title, QVariant(), row.kind.isEmpty() ? QVariant() : QVariant(row.kind), false, nullptr);
    const auto at = size_t(list->LastIndex);
    LargeListRows& r = list->rows;
    r.Tag[at] = row.tag;
    r.ButtonPlay[at] = row.buttonPlay;
    r.ButtonAdd[at] = row.buttonAdd;
    r.SubTitle[at] = row.subTitle;
    r.Note[at] = row.note;
    r.Indent[at] = row.indent;
    r.HasDivider[at] = row.hasDivider;
    if (!row.iconID.isEmpty()) r.IconID[at] = row.iconID;
  }
}

namespace {

// A level this large takes its reading and rows from a worker thread: real levels are kilobytes
// and show at once, a level of megabytes would hold the window for a tenth of a second or more.
constexpr qsizetype kOffThreadFromBytes = 256 * 1024;

// The records of the stored level at `index` (none for -1), read from its text the first time.
std::shared_ptr<const RadioListing::Level> StoredLevel(int index) {
  if (index < 0) return std::make_shared<const RadioListing::Level>();
  // The store's lists may have been filled without this one (by a test, say): it follows them.
  if (sListingLevel.size() != sListingID.size()) sListingLevel.resize(sListingID.size());
  std::shared_ptr<const RadioListing::Level>& level = sListingLevel[index];
  if (!level) level = std::make_shared<const RadioListing::Level>(RadioListing::ParseLevel(sListingData[index]));
  return level;
}

RadioListingRows::Options LevelOptions(const QString& id) {
  RadioListingRows::Options options = RowOptions();
  options.topLevel = id.isEmpty() || id == GetBaseID();
  return options;
}

// The level's rows put into the emptied list, its count text stored.
void ShowLevelRows(int index, LargeList* list, const RadioListingRows::Level& rows) {
  AddRows(list, rows.rows);
  if (index >= 0 && sListingCount[index] != rows.countText) {
    sListingCount[index] = rows.countText;
    bChangeMade = true;
  }
}

void EmptyList(LargeList* list, bool fade) {
  list->DeleteAllRows();
  if (fade) list->AnimIsFade = true;
}

// A level's records and rows, made where the worker runs: plain functions of their arguments.
struct Prepared {
  std::shared_ptr<const RadioListing::Level> level;
  RadioListingRows::Level rows;
};

Prepared Prepare(std::shared_ptr<const RadioListing::Level> level, const QByteArray& text,
                 const RadioListingRows::Options& options) {
  if (!level) level = std::make_shared<const RadioListing::Level>(RadioListing::ParseLevel(text));
  RadioListingRows::Level rows = RadioListingRows::BuildLevel(*level, options);
  return {std::move(level), std::move(rows)};
}

}  // namespace

void RenderListing(const QString& id, LargeList* list, bool fade) {
  if (!list) return;
  const int index = ListingIndex(id);
  EmptyList(list, fade);
  if (id.compare(u"favs", Qt::CaseInsensitive) == 0) {
    RenderFavoriteListing(list);
  } else if (id.compare(u"recent", Qt::CaseInsensitive) == 0) {
    RenderRecentListing(list);
  } else {
    ShowLevelRows(index, list, RadioListingRows::BuildLevel(*StoredLevel(index), LevelOptions(id)));
  }
  list->AnimationDoAnimation(true);
}

void RenderListingOffThread(const QString& id, LargeList* list, bool fade, std::function<void(Shown)> done) {
  if (!list) return;
  const int index = ListingIndex(id);
  const bool large = index >= 0 && sListingData[index].size() >= kOffThreadFromBytes;
  if (!large || !QCoreApplication::instance()) {
    RenderListing(id, list, fade);
    if (done) done(Shown::Now);
    return;
  }
  if (sListingLevel.size() != sListingID.size()) sListingLevel.resize(sListingID.size());
  const QByteArray text = sListingData[index];
  const RadioListingRows::Options options = LevelOptions(id);
  const quint64 generation = list->RowsGeneration();
  QPointer<LargeList> target(list);
  QtConcurrent::run(WorkerPools::Awaited(), &Prepare, sListingLevel[index], text, options)
      .then(QCoreApplication::instance(), [=](const Prepared& prepared) {
        // Emptied or filled meanwhile: the list shows something else now.
        if (!target || target->RowsGeneration() != generation) {
          if (done) done(Shown::Dropped);
          return;
        }
        const int at = ListingIndex(id);
        if (at < 0 || !sListingData[at].isSharedWith(text) || LevelOptions(id) != options) {
          // The store or the rows' settings changed while the worker ran: shown from what holds now.
          RenderListing(id, target, fade);
        } else {
          if (sListingLevel.size() != sListingID.size()) sListingLevel.resize(sListingID.size());
          if (!sListingLevel[at]) sListingLevel[at] = prepared.level;
          EmptyList(target, fade);
          ShowLevelRows(at, target, prepared.rows);
          target->AnimationDoAnimation(true);
        }
        if (done) done(Shown::Later);
      });
}

QString CleanStationTitle(const QString& text) { return RadioListing::CleanStationTitle(text); }

}  // namespace RadioManager
