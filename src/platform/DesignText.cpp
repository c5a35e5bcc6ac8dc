/*
 * Scales fonts and rewrites ampersands so that design texts appear in Qt as designed.
 */
#include "platform/DesignText.h"

namespace DesignText {

QFont Font(const QFont& base, float size, bool bold, bool underline) {
  QFont font = base;
  // On a 10-point base, size 26 gives 20 points; a base sized in pixels reports -1 and stays
  // unscaled.
  if (size > 0 && base.pointSizeF() > 0) font.setPointSizeF(base.pointSizeF() * size / kStandardSize);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

QString Shown(const QString& design) {
  QString shown = design;
  return shown.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString ForButton(const QString& design) {
  QString text = Shown(design);
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace DesignText
