#pragma once
#include <QList>
#include <concepts>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Picture.h"

class Graphics;

// A row of colour swatches in a bevelled strip.
// - Multiple colours (the mode after opening): an add mark at the left appends a colour chosen
//   in the colour dialog; each swatch carries a remove mark while two or more colours are shown
//   and the swatches are wide enough; a click on a swatch changes its colour; dragging a swatch
//   moves it, or with Option (Alt) held at the release copies its colour onto the drop target.
// - Single colour: the first colour fills the strip, which acts as a push button opening the
//   colour dialog; the control then takes the keyboard focus, and Space, Return or Enter open it.
// With HasMenu a small arrow at the right end marks a zone whose press raises MenuClicked.
class ColorsPicker : public Canvas {
  Q_OBJECT
 public:
  // Where the swatches go for a control of the given size: the strip, the pitch of a swatch, the
  // left x of each swatch, and whether remove marks fit.
  struct Layout {
    int stripX = 0;
    int stripWidth = 0;
    double pitch = 0;
    bool removable = false;
    QList<int> lefts;
  };
  static constexpr int kMarkSize = 10;
  static Layout LayoutFor(int width, int height, int colorCount, bool multiple, bool hasMenu);

  explicit ColorsPicker(QWidget* parent = nullptr);

  // The control's opening, run by its window once the owner's handlers are connected (or, at
  // the latest, when it is first shown): multiple mode, one black colour, then Open.
  void OpenControl() override;

  bool AllowMultipleColors() const { return bAllowMultipleColors; }
  void SetAllowMultipleColors(bool on);
  bool HasMenu() const { return bHasMenu; }
  void SetHasMenu(bool on);

  QList<Color> GetColors() const { return ColorList; }
  // The first colour; black when there is none.
  Color GetColor() const;
  int ColorCount() const { return int(ColorList.size()); }
  // Replaces the colours unless they show the same (alpha is not compared); an empty list leaves
  // one black colour. Changed is raised only when asked for.
  void SetColors(const QList<Color>& colors, bool raiseChanged);
  template <typename... More>
  requires(std::same_as<More, Color>&&...) void SetColors(Color first, More... more) {
    SetColors(QList<Color>{first, more...}, false);
  }

  // The left x of each swatch as last painted.
  const QList<int>& ItemList() const { return itemList_; }
  bool HasRemoveButtons() const { return bHasRemoveButtons; }
  bool IsDown() const { return bIsDown; }
  int OffsetLeft() const { return iOffsetLeft; }

 Q_SIGNALS:
  void Changed();
  void SelectingColor();
  void SelectingColorDone();
  void MenuClicked();

 public:
  // Answer True to take over the add (or removal) yourself; the built-in one is then skipped.
  // Unset, each answers False.
  std::function<bool()> AddColor;
  std::function<bool(int index)> RemoveColor;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool MouseDown(int x, int y);
  void MouseDrag(int x, int y, bool option);
  void MouseUp(int x, int y, bool option);
  bool KeyDown(const QString& key);
  void DoPaint(Graphics& g);
  void DrawRect(Graphics& g, int x, int w);
  void MoveColor(int from, int to);
  void Draw();
  Color ColorAt(int index) const;
  int SwatchAt(int x, int lowest) const;
  bool ChooseColor(Color& colour, const QString& prompt);

  QList<Color> ColorList;
  QList<int> itemList_;
  PicturePtr pAdd, pRemove, pMenu;
  int iOffsetLeft = 0;
  int iClickX = 0, iClickY = 0;
  int iMouseX = 0, iMouseY = 0;
  int iIndexClicked = 0;
  int iBoxX = 0, iBoxY = 0;
  bool bDoingDrag = false;
  bool bIsDown = false;
  bool bAllowMultipleColors = false;
  bool bHasRemoveButtons = false;
  bool bHasMenu = false;
  bool opened_ = false;
  bool pressTaken_ = false;  // the press claimed the gesture: its drags and release follow
  bool optionHeld_ = false;  // Option (Alt) as the last pointer event saw it
};
