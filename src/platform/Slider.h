#pragma once
#include <QSlider>

// A horizontal slider with its design values: range, steps of the arrow keys (line) and of a
// click in the track (page), and value. ValueChanged is raised for every change of the value.
class Slider : public QSlider {
  Q_OBJECT
  Q_PROPERTY(int Minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int Maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int LineStep READ singleStep WRITE setSingleStep)
  Q_PROPERTY(int PageStep READ pageStep WRITE setPageStep)
  Q_PROPERTY(int Value READ value WRITE setValue)

 public:
  explicit Slider(QWidget* parent = nullptr);

 Q_SIGNALS:
  void ValueChanged();
};
