#include "prefs/PresentationFonts.h"

namespace PresentationFonts {

const QStringList& PreferredFonts() {
  static const QStringList names = {"American Typerwriter Light", "Arial Rounded MT Bold", "Bank Gothic",
                                    "Copperplate Light", "Helvetica Neue UltraLight", "Synchro LET", "Times",
                                    "Trebuchet MS"};
  return names;
}

FontRows Rows(const QStringList& families, const QString& storedFont) {
  QStringList kept;
  for (const QString& family : families) {
    if (!family.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive) &&
        !family.endsWith(QLatin1String(" CY"), Qt::CaseInsensitive))
      kept << family;
  }
  FontRows out;
  out.rows = {QStringLiteral("System Default"), QStringLiteral("-")};
  out.selected = -1;
  auto add = [&](const QString& family) {
    if (out.selected < 0 && !storedFont.isEmpty() && family.compare(storedFont, Qt::CaseInsensitive) == 0)
      out.selected = int(out.rows.size());
    out.rows << family;
  };
  for (const QString& family : kept) {
    if (PreferredFonts().contains(family, Qt::CaseInsensitive)) add(family);
  }
  // Without any preferred font installed the first section is empty, and its closing separator
  // would stand right under the first one, showing as a blank entry.
  if (out.rows.size() > 2) out.rows << QStringLiteral("-");
  for (const QString& family : kept) add(family);
  if (out.selected < 0) out.selected = 0;
  return out;
}

}  // namespace PresentationFonts
