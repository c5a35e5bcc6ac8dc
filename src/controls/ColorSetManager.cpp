/*
 * Packs colours into plain bytes, so that two lists can be compared with one equality test.
 */
#include "controls/ColorSetManager.h"

namespace ColorSetManager {

// The channels follow one another without padding, so n colours give 3n bytes and an empty list an
// empty array.
QByteArray ArrayToSet(const QList<Color>& colors) {
  QByteArray out;
  out.reserve(colors.size() * 3);
  for (const Color& c : colors) {
    out.append(char(c.red));
    out.append(char(c.green));
    out.append(char(c.blue));
  }
  return out;
}

}  // namespace ColorSetManager
