#pragma once
#include <QString>
#include <QStringList>

// The rows of the display-font popup: "System Default", a separator, the preferred fonts that are
// installed and a separator (both left out when none is installed), then every installed family,
// in the order the system lists them.
namespace PresentationFonts {

// Names offered first when installed, as the user is used to seeing them.
const QStringList& PreferredFonts();

struct FontRows {
  QStringList rows;      // "-" for a separator
  QStringList families;  // the font each row stands for: "" for "System Default" and separators
  int selected = 0;      // the first row naming the stored font, else 0 ("System Default")
};

// A family as the system lists it, without the foundry that tells apart two installed families of
// one name ("Nimbus Roman [urw]").
QString WithoutFoundry(const QString& family);

// Families ending in " CE" or " CY" (central European and Cyrillic cuts of another family) are
// left out, and a family installed from several foundries is listed once. Names are compared
// without regard to letter case. A stored font that no row names gets a row of its own under
// "System Default", selected; when it is not installed at all, the row says so and names the
// family the display draws in instead (`drawnInstead`, "" when unknown; named without its foundry).
FontRows Rows(const QStringList& families, const QString& storedFont, const QString& drawnInstead = QString());

}  // namespace PresentationFonts
