#pragma once
#include <QWidget>

#include "platform/Color.h"

// The AirPlay speaker and volume drop-down of the control bar.
class airplayMenuContainer : public QWidget {
  Q_OBJECT
  // The last raw reply of the script that reads the devices.
  Q_PROPERTY(QString airplayData MEMBER airplayData)
  // True while the container updates its own controls; their change handlers then send nothing.
  Q_PROPERTY(bool bLoading MEMBER bLoading)
  Q_PROPERTY(bool bSliderIsDragging MEMBER bSliderIsDragging)
  Q_PROPERTY(int iVolumeMouseDownState MEMBER iVolumeMouseDownState)
  // The master volume when the master slider was pressed.
  Q_PROPERTY(int volumeMaster MEMBER volumeMaster)
  // The command waiting to be sent.
  Q_PROPERTY(QString propertiesToSend MEMBER propertiesToSend)
  // Number of device rows built.
  Q_PROPERTY(int ControlCount MEMBER ControlCount)
  Q_PROPERTY(Color BackColor MEMBER BackColor)
  Q_PROPERTY(bool HasBackColor MEMBER HasBackColor)
  // True: the Tab key goes to the drop-down's own controls instead of leaving it.
  Q_PROPERTY(bool AcceptTabs MEMBER AcceptTabs)

 public:
  explicit airplayMenuContainer(QWidget* parent = nullptr) : QWidget(parent) {}

  QString airplayData;
  bool bLoading = false;
  bool bSliderIsDragging = false;
  int iVolumeMouseDownState = 0;
  int volumeMaster = 0;
  QString propertiesToSend;
  int ControlCount = 0;
  Color BackColor = Color::Rgb(255, 255, 255);
  bool HasBackColor = false;
  bool AcceptTabs = false;

 Q_SIGNALS:
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Q_EMIT Resized();
  }
};
