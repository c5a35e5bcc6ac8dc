#include "platform/CarbonWindowAttributes.h"

#include <QSize>
#include <QVariant>
#include <QWidget>

namespace CarbonWindowAttributes {

namespace {

const char* const kProperty = "CarbonWindowAttributes";
const char* const kSavedMinimum = "CarbonWindowAttributesMinimum";
const char* const kSavedMaximum = "CarbonWindowAttributesMaximum";

// Window flags can only change on a hidden window; a visible one is shown again at once.
void SetFlag(QWidget* window, Qt::WindowType flag, bool on) {
  if (window->windowFlags().testFlag(flag) == on) return;
  const bool wasVisible = window->isVisible();
  window->setWindowFlag(flag, on);
  if (wasVisible) window->show();
}

// A window that may not be resized keeps the size it has; allowing it again restores the limits
// it had before.
void SetResizable(QWidget* window, bool on) {
  if (!on) {
    if (!window->property(kSavedMinimum).isValid()) {
      window->setProperty(kSavedMinimum, window->minimumSize());
      window->setProperty(kSavedMaximum, window->maximumSize());
    }
    window->setFixedSize(window->size());
    return;
  }
  if (!window->property(kSavedMinimum).isValid()) return;
  window->setMinimumSize(window->property(kSavedMinimum).toSize());
  window->setMaximumSize(window->property(kSavedMaximum).toSize());
  window->setProperty(kSavedMinimum, QVariant());
  window->setProperty(kSavedMaximum, QVariant());
}

}  // namespace

void Attribute(QWidget* window, int mask, bool value) {
  if (!window) return;
  const int before = Attributes(window);
  window->setProperty(kProperty, value ? (before | mask) : (before & ~mask));
  if (mask & kNoTitleBar) SetFlag(window, Qt::FramelessWindowHint, value);
  if (mask & kNoShadow) SetFlag(window, Qt::NoDropShadowWindowHint, value);
  if (mask & kResizable) SetResizable(window, value);
}

int Attributes(const QWidget* window) { return window ? window->property(kProperty).toInt() : 0; }

void SetWindowAlpha(QWidget* window, float alpha) {
  if (!window || !(alpha >= 0.0f && alpha <= 1.0f)) return;
  window->setWindowOpacity(static_cast<double>(alpha));
}

}  // namespace CarbonWindowAttributes
