/*
 * Records attribute bits and an availability mask as dynamic properties on the widget itself, and
 * passes those with a counterpart on to the title-bar and desktop-hint helpers. Both change
 * functions merge the request into the recorded value, store the result and then apply it. A null
 * window is answered with 0 and nothing is touched.
 */
#include "platform/HIWindow.h"

#include <QVariant>
#include <QWidget>
#include <cstring>

#include "platform/CarbonWindowAttributes.h"
#include "platform/DesktopHints.h"

namespace HIWindow {

namespace {

const char* const kBitsProperty = "HIWindowAttributeBits";
const char* const kAvailabilityProperty = "HIWindowAvailability";

// The bits the list carries: its elements up to the terminator.
QList<int> Elements(const QByteArray& list) {
  QList<int> out;
  // Reading stops at the first zero, wherever it stands: the bits {10, 0, 28} are written as 10,
  // 0, 28, 0 and come back as {10} alone.
  for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
    quint32 v = 0;
    // Copied rather than read through a cast pointer, since the bytes of a QByteArray need not be
    // aligned for a 32-bit integer.
    std::memcpy(&v, list.constData() + at, 4);
    if (v == 0) break;
    out << static_cast<int>(v);
  }
  return out;
}

}  // namespace

QByteArray AttributeBitList(const QList<int>& bits) {
  QByteArray out;
  // An array whose only element is 0 means "nothing", like an empty one.
  const bool nothing = bits.isEmpty() || (bits.size() == 1 && bits.first() == 0);
  if (!nothing) {
    for (int bit : bits) {
      const quint32 v = static_cast<quint32>(bit);
      out.append(reinterpret_cast<const char*>(&v), 4);
    }
  }
  const quint32 terminator = 0;
  out.append(reinterpret_cast<const char*>(&terminator), 4);
  return out;
}

int HIWindowChangeAttributes(QWidget* window, const QList<int>& setAttributes, const QList<int>& clearAttributes) {
  if (!window) return 0;
  // The round trip through the byte form applies the terminator rule, so {0} asks for no change.
  const QList<int> set = Elements(AttributeBitList(setAttributes));
  const QList<int> clear = Elements(AttributeBitList(clearAttributes));
  QList<int> bits = AttributeBits(window);
  for (int b : set) {
    if (!bits.contains(b)) bits << b;
  }
  // Clearing comes after setting, here and in the calls below, so a bit in both lists ends up
  // cleared.
  for (int b : clear) bits.removeAll(b);
  window->setProperty(kBitsProperty, QVariant::fromValue(bits));
  if (set.contains(kBitNoTitleBar))
    CarbonWindowAttributes::Attribute(window, CarbonWindowAttributes::kNoTitleBar, true);
  if (clear.contains(kBitNoTitleBar))
    CarbonWindowAttributes::Attribute(window, CarbonWindowAttributes::kNoTitleBar, false);
  if (set.contains(kBitInWindowMenu)) DesktopHints::SetListed(window, DesktopHints::Taskbar, true);
  if (clear.contains(kBitInWindowMenu)) DesktopHints::SetListed(window, DesktopHints::Taskbar, false);
  return 0;
}

int HIWindowChangeAvailability(QWidget* window, int setAvailability, int clearAvailability) {
  if (!window) return 0;
  // Clearing wins here too: with 0 recorded, setting 1 and clearing 1 gives (0 | 1) & ~1 = 0.
  window->setProperty(kAvailabilityProperty, (Availability(window) | setAvailability) & ~clearAvailability);
  if (setAvailability & kAvailabilityHiddenFromOverview) DesktopHints::SetListed(window, DesktopHints::Pager, false);
  if (clearAvailability & kAvailabilityHiddenFromOverview) DesktopHints::SetListed(window, DesktopHints::Pager, true);
  return 0;
}

QList<int> AttributeBits(const QWidget* window) {
  // A window with nothing recorded has no such property, and the invalid QVariant converts to an
  // empty list.
  return window ? window->property(kBitsProperty).value<QList<int>>() : QList<int>();
}

int Availability(const QWidget* window) { return window ? window->property(kAvailabilityProperty).toInt() : 0; }

}  // namespace HIWindow
