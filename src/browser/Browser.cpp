#include "browser/Browser.h"

namespace Browser {

bool IsKindDirectory(const QString& kind) { return kind != QLatin1String("sng") && kind != QLatin1String("url"); }

// The history comes with the browser's core; until then every level shares the empty key.
QByteArray HistoryGetKey(int) { return {}; }

}  // namespace Browser
