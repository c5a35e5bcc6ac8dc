/*
 * Compares menu rows by content, songs by their text form, and keeps dividers from leading or
 * doubling.
 */
#include "tunemarks/MenuRow.h"

namespace {

bool SameSong(const std::shared_ptr<const TrackInfo>& a, const std::shared_ptr<const TrackInfo>& b) {
  if (!a || !b) return !a && !b;
  return a->AsString() == b->AsString();
}

// Rows made later compare by what they make.
bool SameLaterRows(const std::function<MenuRows()>& a, const std::function<MenuRows()>& b) {
  if (!a || !b) return !a && !b;
  // Comparing runs both functions and builds all their rows, so the cost saved by making them late
  // is paid here.
  return a() == b();
}

}  // namespace

bool MenuRow::operator==(const MenuRow& other) const {
  return kind == other.kind && caption == other.caption && tag == other.tag && id == other.id &&
         enabled == other.enabled && shortcut == other.shortcut && SameSong(iconSong, other.iconSong) &&
         SameSong(linkSong, other.linkSong) && submenu == other.submenu && SameLaterRows(laterRows, other.laterRows);
}

void AddDivider(MenuRows& rows) {
  // A list that is empty or ends in a separator stays as it is, so callers can ask between
  // optional groups without checking.
  if (rows.empty() || rows.back().kind == MenuRow::Kind::Separator) return;
  rows.push_back(MenuRow::Separator());
}
