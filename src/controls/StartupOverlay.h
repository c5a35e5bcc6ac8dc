#pragma once
#include "controls/cDisplayCanvas.h"

// The overlay shown while the program starts: "Loading..." until a message is given.
class StartupOverlay : public cDisplayCanvas {
  Q_OBJECT
  Q_PROPERTY(QString Message MEMBER Message)

 public:
  explicit StartupOverlay(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  QString Message;
};
