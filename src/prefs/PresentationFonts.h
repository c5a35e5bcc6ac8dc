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
  QStringList rows;  // "-" for a separator
  int selected = 0;  // the first row naming the stored font, else 0 ("System Default")
};

// Families ending in " CE" or " CY" (central European and Cyrillic cuts of another family) are
// left out. Names are compared without regard to letter case.
FontRows Rows(const QStringList& families, const QString& storedFont);

}  // namespace PresentationFonts
