#pragma once
#include <QString>
#include <QStringList>

// The tags the now-playing display can write on its first four lines: each tag's code (as the
// settings store it) and the text its popup row shows.
namespace TrackTagLines {

// The row text of a tag code; empty for anything that is no tag, which its popup shows as a
// separator row.
QString ItemText(const QString& code);

// The codes line `line` (1 to 4) offers, in row order; an empty code is a separator row. Line 1
// cannot be empty and only line 4 offers the track numbers.
QStringList LineCodes(int line);

}  // namespace TrackTagLines
