/*
 * Builds the font popup as two lists of equal length, the texts shown and the families they stand
 * for, plus the row to select. Installed names lose their foundry and duplicates first, then
 * regional cuts are dropped. A stored font missing from what is left gets its own row near the
 * top. The preferred fonts come next and then the whole list, so a preferred font appears twice.
 */
#include "prefs/PresentationFonts.h"

namespace PresentationFonts {

namespace {

bool IsRegionalCut(const QString& family) {
  return family.endsWith(QLatin1String(" CE"), Qt::CaseInsensitive) ||
         family.endsWith(QLatin1String(" CY"), Qt::CaseInsensitive);
}

// The row of a stored font that is not offered: its name, and what the display shows instead
// when the font is missing altogether.
QString StoredFontRow(const QString& storedFont, bool installed, const QString& substitute) {
  if (installed) return storedFont;
  const QString drawnInstead = WithoutFoundry(substitute);
  // A substitute with the stored font's own name would tell the user nothing, so it is left out.
  if (drawnInstead.isEmpty() || drawnInstead.compare(storedFont, Qt::CaseInsensitive) == 0)
    return storedFont + QStringLiteral(" (not installed)");
  return storedFont + QStringLiteral(" (not installed, shown in ") + drawnInstead + u')';
}

}  // namespace

const QStringList& PreferredFonts() {
  static const QStringList names = {
      "American Typerwriter Light", "Arial Rounded MT Bold", "Bank Gothic", "Copperplate Light",
      "Helvetica Neue UltraLight",  "Synchro LET",           "Times",       "Trebuchet MS"};
  return names;
}

QString WithoutFoundry(const QString& family) {
  if (!family.endsWith(u']')) return family;
  const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
  // "Times [Foundry]" becomes "Times"; a name with nothing before the bracket stays whole.
  return open > 0 ? family.left(open) : family;
}

FontRows Rows(const QStringList& families, const QString& storedFont, const QString& drawnInstead) {
  QStringList installed;
  for (const QString& family : families) {
    const QString name = WithoutFoundry(family);
    if (!installed.contains(name, Qt::CaseInsensitive)) installed << name;
  }
  QStringList kept;
  for (const QString& family : installed) {
    if (!IsRegionalCut(family)) kept << family;
  }
  const QString stored = WithoutFoundry(storedFont);
  FontRows out;
  out.rows = {QStringLiteral("System Default"), QStringLiteral("-")};
  out.families = {QString(), QString()};
  if (!stored.isEmpty() && !kept.contains(stored, Qt::CaseInsensitive)) {
    // Searching `installed` rather than `kept` tells an installed regional cut, shown by its plain
    // name, from a font that is missing.
    out.rows.insert(1, StoredFontRow(storedFont, installed.contains(stored, Qt::CaseInsensitive), drawnInstead));
    out.families.insert(1, storedFont);
    out.selected = 1;
  } else {
    out.selected = -1;
  }
  const qsizetype headRows = out.rows.size();
  auto add = [&](const QString& family) {
    // The first match wins: with Arial and Times installed and Times stored, row 2 in the
    // preferred section is selected, not row 5 in the full list.
    if (out.selected < 0 && family.compare(stored, Qt::CaseInsensitive) == 0) out.selected = int(out.rows.size());
    out.rows << family;
    out.families << family;
  };
  for (const QString& family : kept) {
    if (PreferredFonts().contains(family, Qt::CaseInsensitive)) add(family);
  }
  // Without any preferred font installed the first section is empty, and its closing separator
  // would stand right under the first one, showing as a blank entry.
  if (out.rows.size() > headRows) {
    out.rows << QStringLiteral("-");
    out.families << QString();
  }
  for (const QString& family : kept) add(family);
  // Only an empty stored font is still unmatched here, and it selects System Default.
  if (out.selected < 0) out.selected = 0;
  return out;
}

}  // namespace PresentationFonts
