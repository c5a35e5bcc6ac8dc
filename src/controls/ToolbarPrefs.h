#pragma once
#include <QToolBar>

#include "controls/ToolButton.h"

class QActionGroup;

// The preferences window's toolbar: one button per pane, appended in order, with captions,
// icons and integer tags. Pushed buttons are exclusive: the one pushed last shows pushed.
// Action reports every click, the button of the pane already shown included.
class ToolbarPrefs : public QToolBar {
  Q_OBJECT
 public:
  explicit ToolbarPrefs(QWidget* parent = nullptr);

  void Append(ToolButton* item);
  void Insert(int index, ToolButton* item);
  void Remove(int index);
  int Count() const { return int(items_.size()); }
  // The button at index (from 0), or null.
  ToolButton* Item(int index) const;

 Q_SIGNALS:
  void Action(ToolButton* item);

 private:
  QList<ToolButton*> items_;
  QActionGroup* group_;
};
