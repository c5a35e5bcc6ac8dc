/*
 * Limits text length before layout.
 */
#include "core/ShownLine.h"

namespace ShownLine {

QString Cut(const QString& text) {
  if (text.size() <= kMaxChars) return text;
  qsizetype keep = kMaxChars;
  // A pair split at the limit is dropped whole, leaving 4095 units.
  if (text.at(keep - 1).isHighSurrogate()) --keep;
  return text.left(keep);
}

}  // namespace ShownLine
