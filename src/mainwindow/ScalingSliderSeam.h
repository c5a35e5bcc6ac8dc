#pragma once
#include "platform/Canvas.h"

// Stands in for the program's scaling slider until it is part of the build: the range, a value
// clamped to it and ValueChanged on every change of the value.
class ScalingSliderSeam : public Canvas {
  Q_OBJECT
  Q_PROPERTY(int Minimum READ Minimum WRITE SetMinimum)
  Q_PROPERTY(int Maximum READ Maximum WRITE SetMaximum)
  Q_PROPERTY(int Value READ Value WRITE SetValue)

 public:
  explicit ScalingSliderSeam(QWidget* parent = nullptr) : Canvas(parent) {}

  int Minimum() const { return minimum_; }
  void SetMinimum(int v) { minimum_ = v; }
  int Maximum() const { return maximum_; }
  void SetMaximum(int v) { maximum_ = v; }
  int Value() const { return value_; }
  void SetValue(int v) {
    v = qBound(minimum_, v, qMax(minimum_, maximum_));
    if (v == value_) return;
    value_ = v;
    Q_EMIT ValueChanged();
  }

 Q_SIGNALS:
  void ValueChanged();

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
};
