#pragma once
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

// One list field of a player's reply read straight from the reply's UTF-8 bytes, an item at a
// time: "<tag>" items joined by "</>" "</tag>". The field is found as every reply reader finds it
// (PXMLmodule::GetPXML): the first opening tag, letter case ignored, up to the next closing tag
// after it; a missing, unclosed or empty field has no items.
//
// A playlist of 100,000 tracks is a reply of megabytes. Read this way, each row's texts are made as
// the row is, and neither a converted copy of the whole reply nor a list of a whole column is ever
// held. The reply must outlive the reader: it keeps only a view of it.
class BrowserReplyField {
 public:
  BrowserReplyField(QByteArrayView reply, QLatin1StringView tag);

  // The items not read yet.
  qsizetype Count() const;
  // The UTF-16 length of the items not read yet, all together: what their texts take (exact for
  // valid UTF-8, close otherwise), for sizing a buffer once.
  qsizetype TextUnits() const;
  // The next item's bytes; empty once every item is read, as a column shorter than the titles
  // reads as empty values for the rows past its end.
  QByteArrayView Next();
  // The next item as text.
  QString NextText() { return QString::fromUtf8(Next()); }

 private:
  QByteArrayView rest_;  // from the next item to the closing tag
  bool more_ = false;    // an item is left (the last one may be empty: "a</>")
};
