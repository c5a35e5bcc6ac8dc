#pragma once
#include <QAction>

#include "platform/Picture.h"

// A button of a window toolbar: caption, integer tag, icon and a pushed state.
class ToolButton : public QAction {
  Q_OBJECT
 public:
  // Styles of a tool item: a plain button, or a toggle that shows a pushed state (the
  // preferences window's panes; one pushed at a time in a toolbar).
  static constexpr int kStylePushButton = 0;
  static constexpr int kStyleToggleButton = 2;

  explicit ToolButton(QObject* parent = nullptr);

  int Style() const { return style_; }
  void SetStyle(int style);
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  PicturePtr Icon() const { return icon_; }
  void SetIcon(const PicturePtr& picture);
  bool Pushed() const { return isChecked(); }
  void SetPushed(bool pushed) { setChecked(pushed); }

 private:
  int style_ = kStylePushButton;
  int tag_ = 0;
  PicturePtr icon_;
};
