#pragma once
#include <QString>
#include <optional>

// One row of a browser list as a loader builds it from a player's reply, before it goes into the
// list control: the loaders' parsing and ordering stay plain functions of the reply text.
struct BrowserRowRecord {
  QString title;
  QString tag;   // track id, playlist id or category entry's track id
  QString tag2;  // a song's entry id within the listed playlist
  QString kind;
  QString note;
  bool buttonPlay = false;
  QString buttonAdd;  // "add" or empty
  bool unplayed = false;
  std::optional<bool> checked;  // only song rows of a playlist carry a check box
  bool hasDivider = false;

  bool operator==(const BrowserRowRecord&) const = default;
};
