#pragma once
#include <QByteArray>
#include <QString>

// The library browser: its levels of history and what its rows open.
namespace Browser {

// Whether a row of that kind opens a deeper list: songs ("sng") and streams ("url") do not,
// every other kind does, no kind included.
bool IsKindDirectory(const QString& kind);

// The path key of a history level (-1: the current one), built from that level's kind and target
// and those above it; a row's picture is cached under its icon key followed by this key.
QByteArray HistoryGetKey(int level);

}  // namespace Browser
