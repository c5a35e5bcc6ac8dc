/*
 * Keeps a button's style and source picture beside the QAction state that they set: whether it is
 * checkable, and its icon.
 */
#include "controls/ToolButton.h"

#include <QIcon>
#include <QPixmap>

ToolButton::ToolButton(QObject* parent) : QAction(parent) {}

void ToolButton::SetStyle(int style) {
  style_ = style;
  setCheckable(style == kStyleToggleButton);
}

void ToolButton::SetIcon(const PicturePtr& picture) {
  icon_ = picture;
  setIcon(picture ? QIcon(QPixmap::fromImage(picture->Composite())) : QIcon());
}
