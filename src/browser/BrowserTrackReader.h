#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

#include "browser/BrowserReplyField.h"
#include "browser/BrowserReplyRows.h"
#include "browser/BrowserRowRecord.h"
#include "core/SharedTexts.h"
#include "platform/PiecedBytes.h"

// The track rows of a playlist reply (BrowserGetListPlaylist), read from its UTF-8 bytes in the
// reply's order a batch at a time: each row's texts are made as the row is, from the fields read
// side by side. A reply of 100,000 tracks is never converted whole, split into a list per column,
// nor, by a caller that takes the rows a batch at a time, held as 100,000 records at once.
// A reply in pieces is read in its pieces, as BrowserReplyField reads it. The reply's bytes must
// outlive the reader.
class BrowserTrackReader {
 public:
  // The rules' sorting is the caller's: the rows come in the reply's order.
  BrowserTrackReader(const PiecedBytes& reply, const BrowserReplyRows::PlaylistRules& rules);
  BrowserTrackReader(QByteArrayView reply, const BrowserReplyRows::PlaylistRules& rules)
      : BrowserTrackReader(PiecedBytes::Viewing(reply), rules) {}

  // The rows in all: one per title.
  qsizetype Count() const { return count_; }
  // Appends up to `most` of the next rows to `rows`; the number appended (0 at the end).
  qsizetype Read(std::vector<BrowserRowRecord>& rows, qsizetype most);

 private:
  BrowserReplyField titles_, trackIDs_, entryIDs_, notes_, enabled_, fresh_;
  BrowserReplyRows::PlaylistRules rules_;
  qsizetype count_ = 0;
  qsizetype read_ = 0;
  bool useUnplayed_ = false;
  SharedTexts sharedNotes_;
  // One kind and one button name for every row, shared rather than made per row.
  QString songKind_, addButton_;
};
