/*
 * Gathers typed keys into one text and finds the row it leads to. FindRow scans from the top on
 * every call, skips hidden rows and stops at the first match, so a longer text can lead to a
 * different row.
 */
#include "controls/LargeListTypeAhead.h"

#include "controls/LargeListRows.h"

namespace {

// The trailing space keeps a name such as "Theory" from losing its first letters.
const QString kArticle = QStringLiteral("the ");

bool IsArtistRow(const LargeListRows& rows, int row) {
  return LargeListRows::KindText(rows.Kind[row]).compare("art", Qt::CaseInsensitive) == 0;
}

bool Matches(const LargeListRows& rows, int row, const QString& text) {
  const QStringView title = rows.Title.View(size_t(row));
  if (title.startsWith(text, Qt::CaseInsensitive)) return true;
  // Artists are looked for without their article: "b" finds "The Bells".
  return IsArtistRow(rows, row) && title.startsWith(kArticle, Qt::CaseInsensitive) &&
         title.mid(kArticle.size()).startsWith(text, Qt::CaseInsensitive);
}

}  // namespace

const QString& LargeListTypeAhead::Type(const QString& key, qint64 now) {
  // A gap of exactly 60 ticks still extends the text.
  if (now - iLastKeydown > kPauseTicks) sKeyBuffer.clear();
  iLastKeydown = now;
  sKeyBuffer += key;
  return sKeyBuffer;
}

int LargeListTypeAhead::FindRow(const LargeListRows& rows, const QString& text) {
  for (int row = 0; row < rows.Count(); ++row) {
    if (rows.RowVisible[row] && Matches(rows, row, text)) return row;
  }
  return -1;
}
