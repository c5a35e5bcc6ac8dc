#include "platform/Slider.h"

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTickPosition(QSlider::NoTicks);
  connect(this, &QSlider::valueChanged, this, [this] { Q_EMIT ValueChanged(); });
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Slider.cpp"
