#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "core/StoredText.h"

class LargeList;

// Reads a saved view state's "item" records into rows made for them beforehand. A field whose
// stored bytes are the previous row's reuses that row's text: most rows repeat the previous row's
// kind and button, a list's rows often one text key; such rows then share one text instead of
// each making its own. (The text columns share equal texts themselves.)
class LargeListSavedRowReader {
 public:
  explicit LargeListSavedRowReader(LargeList& list);

  // Fills row `row` from its record.
  void Read(int row, QByteArrayView record);

 private:
  // The text a stored field reads as, made once for a run of rows that store the same bytes.
  template <class Text, Text (*kFromBytes)(QByteArrayView)>
  class RepeatedField {
   public:
    const Text& Read(QByteArrayView bytes) {
      if (!read_ || bytes != bytes_ || bytes.isNull() != bytes_.isNull()) {
        text_ = kFromBytes(bytes);
        bytes_ = bytes;
        read_ = true;
      }
      return text_;
    }

   private:
    bool read_ = false;
    QByteArrayView bytes_;  // a view into the state being read, which outlives the reading
    Text text_;
  };
  static QByteArray CopyOf(QByteArrayView bytes) { return bytes.toByteArray(); }
  using TextField = RepeatedField<QString, StoredText::FromBytes>;

  LargeList& list_;
  // The browser's level does not change while its list is restored.
  const QByteArray pathKey_;
  QByteArray iconKey_;
  TextField kind_, tag_, tag2_, add_;
  RepeatedField<QByteArray, CopyOf> iconID_;
};
