#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "radio/RadioListing.h"

// The rows a directory level or a station list becomes in the browser list, as plain values: the
// renderers only copy them into the list control. Pure functions.
namespace RadioListingRows {

struct Row {
  QString title;
  QString tag;
  QString kind;  // "rad", "url", or "" for a message row
  bool buttonPlay = false;
  QString buttonAdd;
  QString subTitle;
  QString note;
  int indent = 0;
  bool hasDivider = false;
  QByteArray iconID;
};

struct Options {
  bool topLevel = false;  // the directory's root: its two own-list rows come first
  qint64 minBitrate = 0;  // kbit/s; 0 for no minimum
  bool infoUnderTitle = false;
  bool canPlay = true;            // rows show a play button
  bool multipleBitrates = false;  // one row per bit rate instead of one per station
  QStringList favoriteIDs;        // station ids shown with the remove-favourite heart

  bool operator==(const Options&) const = default;
};

struct Level {
  std::vector<Row> rows;
  QString countText;
};

// A category opened from the directory's own favourites, staff or picks is listed first.
bool IsSpecialCategory(const QString& name);
// Only web streams reach the player; anything else in a listing is passed over.
bool IsPlayableAddress(const QString& url);
// The key of a row's icon in the browser's icon cache.
QByteArray IconKey(const QString& text);
// The description as the station lists show it: "&quot;" as a quote mark, " " for none.
QString ShownDescription(const QString& description);

Level BuildLevel(const RadioListing::Level& level, const Options& options);
// The favourites (favorites true) or the recent stations: one row per station with a stream above
// 0 kbit/s, sorted by the station's name; empty when none qualifies.
std::vector<Row> BuildStationList(const QStringList& records, bool favorites, const Options& options);

}  // namespace RadioListingRows
