#pragma once
#include <QStringList>
#include <QtGlobal>

// The styled stretches ("runs") of a rendered note. Every element is one text whose fields are
// separated by tabs: "start⇥end" (bolds, italics), "start⇥end⇥value" (headers: level 1 to 3;
// fonts: font name; colors: colour as written; sizes: points; links: target) or "start⇥name"
// (anchors). Offsets count UTF-16 units of the final plain text from 0; end is just past the run.
// Elements follow the order in which the renderer met their opening tags.
struct HTMLRunLists {
  QStringList bolds;
  QStringList italics;
  QStringList headers;
  QStringList fonts;
  QStringList colors;
  QStringList sizes;
  QStringList links;
  QStringList anchors;

  void Clear() { *this = HTMLRunLists(); }
  // Brings every offset inside a text of `length` units (a run's content can lose more to later
  // tags than its end allowed for); elements already inside are left as they are.
  void ClampTo(qsizetype length);
  bool operator==(const HTMLRunLists&) const = default;
};

// One element read back, the way the field reads its own lists: a missing field is empty and a
// number field is read leniently and truncated.
struct HTMLRunElement {
  qint64 start = 0;
  qint64 end = 0;  // for anchors: 0
  QString value;   // field 3 (field 2 for anchors: the name)

  static HTMLRunElement Run(const QString& element);
  static HTMLRunElement Anchor(const QString& element);
};
