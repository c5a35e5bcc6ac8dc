#pragma once
#include <QImage>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

#include "airplay/AirPlayReply.h"
#include "airplay/AirPlaySendQueue.h"
#include "platform/Color.h"

class AirPlaySlider;
class CheckBox;
class CooperativeThread;
class Label;
class ProgressWheel;
class Timer;

// The AirPlay speaker and volume drop-down of the control bar: one row per speaker that plays
// audio (a check box that selects it and its volume slider) above the master slider. It reads the
// speakers from the player while open, turns every change into one command for the player, and
// keeps its sliders in step until the next read.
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
  // The command that goes out next.
  Q_PROPERTY(QString propertiesToSend MEMBER propertiesToSend)
  // Number of device rows built.
  Q_PROPERTY(int ControlCount MEMBER ControlCount)
  Q_PROPERTY(Color BackColor MEMBER BackColor)
  Q_PROPERTY(bool HasBackColor MEMBER HasBackColor)
  // True: the Tab key goes to the drop-down's own controls instead of leaving it.
  Q_PROPERTY(bool AcceptTabs MEMBER AcceptTabs)

 public:
  explicit airplayMenuContainer(QWidget* parent = nullptr);
  ~airplayMenuContainer() override;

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
  std::vector<AirPlayReply::Record> dictArray;  // the devices of the last reply, in its order
  QStringList idList;                           // device id of row k at k - 1
  std::vector<int> volumeList;                  // volume of row k at k - 1

  // What the drop-down asks of the window it sits in; unset, nothing happens.
  std::function<void()> ResetIdleTimer;  // working in the drop-down counts as activity
  std::function<void()> HideVolumeMenu;  // a press outside closes the drop-down

  // Controls. Rows count from 1; there is no row 0, and a row beyond the last is null.
  CheckBox* chkDevice(int k) const;
  AirPlaySlider* sldDeviceVolume(int k) const;
  CooperativeThread* thdGetAirPlay() const { return thdGetAirPlay_; }
  Timer* tmrUpdate() const { return tmrUpdate_; }
  Timer* tmrUpdateToNewAirPlayData() const { return tmrUpdateToNewAirPlayData_; }
  ProgressWheel* prgWheel() const { return prgWheel_; }
  AirPlaySlider* sldMasterVolume() const { return sldMasterVolume_; }
  Label* lblMasterVol() const { return lblMasterVol_; }
  Timer* tmrSendProperty() const { return tmrSendProperty_; }
  // Whether the mouse watch is on (from ShowNow until the drop-down hides).
  bool IsWatchingMouse() const { return watching_; }

  // Opening and reading (the read runs as a cooperative thread; at most one runs, and a request
  // meanwhile is kept for one more read when it ends).
  void ShowNow();
  void ReloadList();
  // Rows from dictArray, the size and the places of the master row.
  void RenderLayout();
  // Commands: queued per target and property, the first of a burst sent at once.
  void SetProperties(int index, const QString& property, const QVariant& value);
  void SendPropertyNow();

  // The window's activation and deactivation reach the drop-down through these.
  void Event_Activate();
  void Event_Deactivate();

  // Handlers.
  void sldDeviceVolume_ValueChanged(AirPlaySlider* control);
  bool sldDeviceVolume_MouseDown(AirPlaySlider* control, int x, int y);
  void chkDevice_Action(CheckBox* control);
  void tmrUpdate_Action(Timer* timer);
  void tmrUpdateToNewAirPlayData_Action(Timer* timer);
  void sldMasterVolume_ValueChanged(AirPlaySlider* control);
  bool sldMasterVolume_MouseDown(AirPlaySlider* control, int x, int y);
  void tmrSendProperty_Action(Timer* timer);

  // The watch's look at one mouse press (true) or release (false) at a point on the screen.
  void WatchMouse(bool buttonDown, QPoint global);

 Q_SIGNALS:
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    CheckBox* check = nullptr;
    AirPlaySlider* slider = nullptr;
  };
  void CreateControls();
  void StoreReply(const QByteArray& reply);
  void StartMouseWatch();
  void StopMouseWatch();
  void RemoveRows();
  Row MakeRow(const AirPlayReply::Device& device, const QRect& check, const QRect& slider);
  void LinkSliders(int index);
  int RowOf(const QWidget* control) const;
  double LabelTextWidth() const;
  void Idle();
  friend class AirPlayReader;

  CooperativeThread* thdGetAirPlay_ = nullptr;
  Timer* tmrUpdate_ = nullptr;
  Timer* tmrUpdateToNewAirPlayData_ = nullptr;
  ProgressWheel* prgWheel_ = nullptr;
  AirPlaySlider* sldMasterVolume_ = nullptr;
  Label* lblMasterVol_ = nullptr;
  Timer* tmrSendProperty_ = nullptr;
  std::vector<Row> rows_;
  AirPlaySendQueue queue_;
  bool readAgain_ = false;
  bool watching_ = false;
  QImage background_;  // the rounded panel for the current size and theme
  bool backgroundDark_ = false;
};
