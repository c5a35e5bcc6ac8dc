/*
 * Decodes the tab-separated strings that hold style runs and anchors, and pulls their offsets back
 * inside the text. A run is start, end and value; an anchor is start and name.
 */
#include "update/HTMLRunLists.h"

#include "update/HTMLFieldValues.h"

namespace {
// For "3\t8\tred" and index 2, begin moves to 2 and then 4, giving "red". A missing field gives an
// empty view, which reads as 0. The view points into `element`, which must outlive it.
QStringView Field(const QString& element, int index) {
  qsizetype begin = 0;
  for (int i = 0; i < index; ++i) {
    const qsizetype tab = element.indexOf(u'\t', begin);
    if (tab < 0) return {};
    begin = tab + 1;
  }
  const qsizetype tab = element.indexOf(u'\t', begin);
  return QStringView(element).mid(begin, tab < 0 ? -1 : tab - begin);
}
}  // namespace

HTMLRunElement HTMLRunElement::Run(const QString& element) {
  return {HTMLFieldText::LenientWholeNumber(Field(element, 0)), HTMLFieldText::LenientWholeNumber(Field(element, 1)),
          Field(element, 2).toString()};
}

HTMLRunElement HTMLRunElement::Anchor(const QString& element) {
  return {HTMLFieldText::LenientWholeNumber(Field(element, 0)), 0, Field(element, 1).toString()};
}

namespace {
// The element with each of its first `count` fields (offsets) held at most `length`.
void ClampOffsets(QString& element, int count, qsizetype length) {
  qsizetype begin = 0;
  for (int i = 0; i < count; ++i) {
    const qsizetype tab = element.indexOf(u'\t', begin);
    qsizetype fieldLength = (tab < 0 ? element.size() : tab) - begin;
    // Smaller offsets keep their original spelling, negative ones included.
    if (HTMLFieldText::LenientWholeNumber(QStringView(element).mid(begin, fieldLength)) > length) {
      const QString number = QString::number(length);
      element.replace(begin, fieldLength, number);
      // The new number may be shorter: with length 40, "120" becomes "40", and the old width would
      // skip past the tab.
      fieldLength = number.size();
    }
    if (tab < 0) return;
    begin += fieldLength + 1;
  }
}
}  // namespace

void HTMLRunLists::ClampTo(qsizetype length) {
  for (QStringList* list : {&bolds, &italics, &headers, &fonts, &colors, &sizes, &links})
    for (QString& element : *list) ClampOffsets(element, 2, length);
  // Anchors carry one offset; a count of 2 would treat a name such as "2024" as a number and
  // overwrite it.
  for (QString& element : anchors) ClampOffsets(element, 1, length);
}
