#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class Graphics;

// A control that draws itself and leaves its behaviour to its owner: the owner paints it in
// Paint and answers its mouse and key events. A MouseDown answered True captures the mouse, so
// the same press then reports MouseDrag and MouseUp; answered False, the press ends there.
// A KeyDown answered False lets the key travel on to the parent.
class Canvas : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool AcceptTabs READ AcceptTabs WRITE SetAcceptTabs)

 public:
  explicit Canvas(QWidget* parent = nullptr);

  // Raised once by the owning window after all its controls exist, before the window's own Open.
  // Subclasses that set themselves up on opening do so here before Open is raised.
  virtual void OpenControl();

  // True: the Tab key is delivered to KeyDown instead of moving the focus.
  bool AcceptTabs() const { return acceptTabs_; }
  void SetAcceptTabs(bool on) { acceptTabs_ = on; }
  // True: a press that MouseDown does not take goes on to the parent, as a press on the parent's
  // own area would (a background that leaves its clicks to the window). Off, it ends here.
  bool PassesUntakenPress() const { return passUntakenPress_; }
  void SetPassesUntakenPress(bool on) { passUntakenPress_ = on; }

 Q_SIGNALS:
  void Open();
  void Paint(Graphics& g, const QList<QRect>& areas);
  void MouseDrag(int x, int y);
  void MouseUp(int x, int y);

 public:
  // The owner's answers, asked rather than announced. Unset, each answers False: a press is not
  // taken and a key travels on to the parent.
  std::function<bool(int x, int y)> MouseDown;
  std::function<bool(const QString& key)> KeyDown;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

  // The press handling of subclasses that raise their own MouseDown: returns whether the press
  // is taken (then drag and release follow).
  virtual bool HandleMouseDown(int x, int y) { return MouseDown && MouseDown(x, y); }
  // The drag and release of a taken press; subclasses that track the press themselves replace them.
  virtual void HandleMouseDrag(int x, int y) { Q_EMIT MouseDrag(x, y); }
  virtual void HandleMouseUp(int x, int y) { Q_EMIT MouseUp(x, y); }

 private:
  bool acceptTabs_ = false;
  bool passUntakenPress_ = false;
  bool mouseCaptured_ = false;
};
