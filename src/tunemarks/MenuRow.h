#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/TrackInfo.h"

// One item of a menu built on the fly, as plain data: the menus of links, tunemarks and recent
// songs are laid out as rows first (so a layout is a value that can be compared) and only then
// turned into menu items.
struct MenuRow {
  enum class Kind {
    Plain,      // an item that runs nothing (a header, a detail line, a spacer)
    Separator,  // a separator line
    Link,       // a link command: `tag` names it
    Command,    // a tunemark command: `tag` is its command word, `id` the entry it applies to
  };

  Kind kind = Kind::Plain;
  QString caption;
  QString tag;
  QVariant id;
  bool enabled = true;
  QString shortcut;  // a letter pressed with Ctrl, "" for none
  // The song whose artwork the item shows as its icon; null for none.
  std::shared_ptr<const TrackInfo> iconSong;
  // The song the link items of this row's submenu act on; null where the submenu holds no links.
  std::shared_ptr<const TrackInfo> linkSong;
  std::vector<MenuRow> submenu;
  // Rows made only when the submenu first opens, in place of `submenu`: a group of thousands of
  // tunemarks costs nothing until someone opens it.
  std::function<std::vector<MenuRow>()> laterRows;

  bool operator==(const MenuRow& other) const;

  static MenuRow Separator() { return {.kind = Kind::Separator, .caption = QStringLiteral("-")}; }
  static MenuRow Disabled(const QString& caption) { return {.caption = caption, .enabled = false}; }
  static MenuRow Link(const QString& caption, const QString& tag) {
    return {.kind = Kind::Link, .caption = caption, .tag = tag};
  }
  static MenuRow Command(const QString& caption, const QString& word, const QVariant& id = QVariant()) {
    return {.kind = Kind::Command, .caption = caption, .tag = word, .id = id};
  }
};

using MenuRows = std::vector<MenuRow>;

// Appends a separator unless the rows are empty or already end with one.
void AddDivider(MenuRows& rows);
