// Showing a directory level, or one of the station lists, in the browser list.
#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "radio/RadioListing.h"
#include "radio/RadioListingRows.h"
#include "radio/RadioManager.h"
#include "radio/RadioManager_Rows.h"

namespace RadioManager {

RadioListingRows::Options RowOptions() {
  RadioListingRows::Options options;
  options.minBitrate = BrowserPreferences::RadioMinBitrate;
  options.infoUnderTitle = BrowserPreferences::ListItemInfoUnderTitle;
  options.canPlay = Browser::CanChangePlaylist();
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

// The records of the stored level at `index` (none for -1), read from its text the first time.
std::shared_ptr<const RadioListing::Level> StoredLevel(int index) {
  if (index < 0) return std::make_shared<const RadioListing::Level>();
  // The store's lists may have been filled without this one (by a test, say): it follows them.
  if (sListingLevel.size() != sListingID.size()) sListingLevel.resize(sListingID.size());
  std::shared_ptr<const RadioListing::Level>& level = sListingLevel[index];
  if (!level) level = std::make_shared<const RadioListing::Level>(RadioListing::ParseLevel(sListingData[index]));
  return level;
}

}  // namespace

void RenderListing(const QString& id, LargeList* list, bool fade) {
  if (!list) return;
  const int index = ListingIndex(id);
  list->DeleteAllRows();
  if (fade) list->AnimIsFade = true;
  if (id.compare(u"favs", Qt::CaseInsensitive) == 0) {
    RenderFavoriteListing(list);
  } else if (id.compare(u"recent", Qt::CaseInsensitive) == 0) {
    RenderRecentListing(list);
  } else {
    RadioListingRows::Options options = RowOptions();
    options.topLevel = id.isEmpty() || id == GetBaseID();
    const RadioListingRows::Level rows = RadioListingRows::BuildLevel(*StoredLevel(index), options);
    AddRows(list, rows.rows);
    if (index >= 0 && sListingCount[index] != rows.countText) {
      sListingCount[index] = rows.countText;
      bChangeMade = true;
    }
  }
  list->AnimationDoAnimation(true);
}

QString CleanStationTitle(const QString& text) { return RadioListing::CleanStationTitle(text); }

}  // namespace RadioManager
