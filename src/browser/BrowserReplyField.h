#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <atomic>

#include "platform/PiecedBytes.h"

// One list field of a player's reply read straight from the reply's UTF-8 bytes, an item at a
// time: "<tag>" items joined by "</>" "</tag>". The field is found as every reply reader finds it
// (PXMLmodule::GetPXML): the first opening tag, letter case ignored, up to the next closing tag
// after it; a missing, unclosed or empty field has no items.
//
// A playlist of 100,000 tracks is a reply of megabytes. Read this way, each row's texts are made as
// the row is, and neither a converted copy of the whole reply nor a list of a whole column is ever
// held. A long reply is read in the pieces it came in (a million songs' list crosses the bridge a
// megabyte at a time): an item is a view into its piece, and only one that lies across two pieces
// is copied, alone. The reply's bytes must outlive the reader; a reply given in pieces is held by
// the reader, a reply given as a view is not.
class BrowserReplyField {
 public:
  BrowserReplyField(const PiecedBytes& reply, QLatin1StringView tag);
  BrowserReplyField(QByteArrayView reply, QLatin1StringView tag)
      : BrowserReplyField(PiecedBytes::Viewing(reply), tag) {}

  // The items not read yet.
  qsizetype Count() const;
  // The UTF-16 length of the items not read yet, all together: what their texts take (exact for
  // valid UTF-8, close otherwise), for sizing a buffer once.
  qsizetype TextUnits() const;
  // The next item's bytes, valid until the next call; empty once every item is read, as a column
  // shorter than the titles reads as empty values for the rows past its end. An item is a row's
  // line of text: one past a line's bound (a broken player's song named by megabytes) is cut to it,
  // told once in the log, since the list would shape and scroll the whole of it at every redraw.
  QByteArrayView Next();
  // The next item as text.
  QString NextText() { return QString::fromUtf8(Next()); }

  // A conversion on a worker thread that is called off (a newer list, a quit) ends at once: while a
  // StopScope lives on a thread, a field read on that thread has no items left once `stop` is set,
  // so every loop over a reply's rows runs out within moments, wherever it is.
  class StopScope {
   public:
    explicit StopScope(const std::atomic<bool>* stop);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

   private:
    const std::atomic<bool>* outer_;
  };

 private:
  // Where the next separator after `from` begins, within the field; -1 when none is left.
  qsizetype SeparatorFrom(qsizetype from) const;
  // Moves to the piece that holds the next item and views that piece's part of the field.
  void FollowPosition();
  // The next item whole.
  QByteArrayView NextWhole();
  // Tells the first item that was cut.
  void TellCut(qsizetype bytes);
  // The conversion this reading serves was called off (StopScope).
  static bool Stopped();

  PiecedBytes reply_;
  qsizetype at_ = 0;          // where the next item begins
  qsizetype end_ = 0;         // where the closing tag begins
  size_t piece_ = 0;          // the piece that holds at_
  qsizetype pieceStart_ = 0;  // where that piece begins
  QByteArrayView window_;     // from at_ to the end of the field or of its piece, whichever is first
  QByteArray scratch_;        // an item that lies across pieces, copied
  bool more_ = false;         // an item is left (the last one may be empty: "a</>")
  QByteArray tag_;            // the field's name, to tell a cut item
  bool cutTold_ = false;
};
