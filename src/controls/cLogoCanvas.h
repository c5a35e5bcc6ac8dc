#pragma once
#include "platform/Canvas.h"
#include "platform/Picture.h"

// The program's logo as a square, as large as the control allows, centred, built at the display's
// pixel density and rebuilt only when the size or the density changes.
class cLogoCanvas : public Canvas {
  Q_OBJECT
 public:
  explicit cLogoCanvas(QWidget* parent = nullptr);

  // Draws the logo on a surface of the control's size.
  void PaintLogo(Graphics& g);
  const PicturePtr& Logo() const { return pLogo; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  PicturePtr pLogo;
};
