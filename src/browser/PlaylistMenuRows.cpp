/*
 * Turns the parsed playlist list into rows for a popup or a menu. Both builders walk the list in
 * its order, drop the kinds KindAllowed refuses and make the other rows with PlaylistRow. The
 * popup then settles on one selected index, while the menu marks rows as checked.
 */
#include "browser/PlaylistMenuRows.h"

#include "core/TextHelpers.h"

namespace PlaylistMenuRows {

namespace {

using PlaylistManager::PlaylistList;

const QString kCurrentPlaylist = QStringLiteral("Current Playlist");
const QString kSeparatorRow = QStringLiteral("-");

// A playlist's row: indented by its folder level only in the full set, where folders are listed.
Row PlaylistRow(const PlaylistList& list, int i, bool targetOnly) {
  Row row;
  row.text = list.sPlaylistName.value(i);
  row.tag = list.sPlaylistID[i];
  row.kind = list.iPlaylistKind[size_t(i)];
  const qint64 level = list.iPlaylistLevel[size_t(i)];
  row.level = (level > 0 && !targetOnly) ? level : 0;
  return row;
}

// An entry without a kind reads as 0, which KindAllowed refuses, so PlaylistRow is not reached
// with an index past the kinds.
qint64 KindAt(const PlaylistList& list, int i) {
  return size_t(i) < list.iPlaylistKind.size() ? list.iPlaylistKind[size_t(i)] : 0;
}

}  // namespace

bool KindAllowed(qint64 kind, bool targetOnly) {
  using namespace PlaylistManager;
  if (kind == kPlaylist || kind == kDJ) return true;
  if (targetOnly) return false;
  return kind == kGenius || kind == kFolder || kind == kSmart || kind == kPurchased || kind == kLibrary;
}

QString MenuText(const QString& name) {
  // Qt takes a single ampersand in menu text as a shortcut mark, so "Rock & Pop" becomes "Rock &&
  // Pop" to show one.
  QString text = name;
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

Popup BuildPopup(const PlaylistList& list, bool targetOnly, const QString& selectedID) {
  Popup popup;
  if (targetOnly) {
    popup.rows.push_back({.text = kCurrentPlaylist});
    if (selectedID.isEmpty()) popup.selected = 0;
    popup.rows.push_back({.text = kSeparatorRow});
  }
  int djRow = -1;
  for (int i = 0; i < list.Count(); ++i) {
    const qint64 kind = KindAt(list, i);
    if (!KindAllowed(kind, targetOnly)) continue;
    popup.rows.push_back(PlaylistRow(list, i, targetOnly));
    // An index into the popup's rows, not the list: with targetOnly two rows stand first, so the
    // first allowed playlist is row 2.
    const int index = int(popup.rows.size()) - 1;
    if (kind == PlaylistManager::kDJ) djRow = index;
    if (!selectedID.isEmpty() && Text::Equals(list.sPlaylistID[i], selectedID)) popup.selected = index;
  }
  // With targetOnly this is reached only when a given id matched no row, as an empty id has
  // already selected row 0.
  if (popup.selected < 0) {
    if (list.Count() == 0) {
      popup.enabled = false;
    } else if (targetOnly && djRow >= 0) {
      popup.selected = djRow;
    } else {
      popup.selected = 0;
    }
  }
  // A list whose kinds were all refused leaves no row for the fallback 0 to point at.
  if (popup.rows.empty()) popup.selected = -1;
  return popup;
}

std::vector<Row> BuildMenu(const PlaylistList& list, bool targetOnly, const QString& checkedID, bool withCurrent) {
  std::vector<Row> items;
  const int mark = targetOnly ? kTargetMark : kFullMark;
  if (targetOnly && withCurrent) {
    items.push_back({.text = kCurrentPlaylist, .checked = checkedID.isEmpty(), .mark = kTargetMark});
    items.push_back({.text = kSeparatorRow});
  }
  for (int i = 0; i < list.Count(); ++i) {
    if (!KindAllowed(KindAt(list, i), targetOnly)) continue;
    Row row = PlaylistRow(list, i, targetOnly);
    row.checked = !checkedID.isEmpty() && Text::Equals(row.tag, checkedID);
    row.mark = mark;
    items.push_back(row);
  }
  return items;
}

}  // namespace PlaylistMenuRows
