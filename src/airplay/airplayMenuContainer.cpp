// The drop-down's construction, its own events and its drawing.
#include "airplay/airplayMenuContainer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "airplay/AirPlayLayout.h"
#include "airplay/AirPlaySlider.h"
#include "airplay/SpeakerGlyph.h"
#include "core/ColorScheme.h"
#include "platform/CheckBox.h"
#include "platform/CooperativeThread.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"
#include "platform/Timer.h"

airplayMenuContainer::airplayMenuContainer(QWidget* parent) : QWidget(parent) {
  resize(252, 110);
  setFocusPolicy(Qt::NoFocus);
  // Moving the mouse over the drop-down counts as activity, so it must be reported without a press.
  setMouseTracking(true);
  CreateControls();
}

// A read still waiting for the player when the drop-down goes away ends on its own: the reader
// checks that its drop-down still exists, and its thread deletes itself when the body is done.
airplayMenuContainer::~airplayMenuContainer() {
  StopMouseWatch();
  if (thdGetAirPlay_->State() != CooperativeThread::NotRunning) {
    thdGetAirPlay_->setParent(nullptr);
    connect(thdGetAirPlay_, &CooperativeThread::Finished, thdGetAirPlay_, &QObject::deleteLater);
  }
}

void airplayMenuContainer::CreateControls() {
  thdGetAirPlay_ = new CooperativeThread(this);
  thdGetAirPlay_->setObjectName(QStringLiteral("thdGetAirPlay"));
  tmrUpdate_ = new Timer(2000, Timer::ModeOff, this);
  tmrUpdateToNewAirPlayData_ = new Timer(100, Timer::ModeOff, this);
  prgWheel_ = new ProgressWheel(this);
  prgWheel_->setGeometry(107, 39, 32, 32);
  prgWheel_->setVisible(false);

  sldMasterVolume_ = new AirPlaySlider(this);
  sldMasterVolume_->setRange(0, 100);
  sldMasterVolume_->setPageStep(20);
  sldMasterVolume_->setValue(50);
  sldMasterVolume_->setTracking(true);
  sldMasterVolume_->setGeometry(145, 83, AirPlayLayout::kMasterSliderWidth, AirPlayLayout::kMasterSliderHeight);

  lblMasterVol_ = new Label(this);
  lblMasterVol_->SetText(SpeakerGlyph::Text());
  lblMasterVol_->SetTextAlign(Label::AlignLeft);
  lblMasterVol_->setGeometry(AirPlayLayout::kLabelLeft, 86, AirPlayLayout::kLabelWidth, AirPlayLayout::kLabelHeight);
  if (!SpeakerGlyph::FontHasIt(lblMasterVol_->font())) {
    lblMasterVol_->setPixmap(SpeakerGlyph::Icon(14, Qt::black));
  }
  tmrSendProperty_ = new Timer(100, Timer::ModeOff, this);

  connect(sldMasterVolume_, &Slider::ValueChanged, this, [this] { sldMasterVolume_ValueChanged(sldMasterVolume_); });
  sldMasterVolume_->MouseDown = [this](int x, int y) { return sldMasterVolume_MouseDown(sldMasterVolume_, x, y); };
  connect(tmrUpdate_, &Timer::Action, this, &airplayMenuContainer::tmrUpdate_Action);
  connect(tmrUpdateToNewAirPlayData_, &Timer::Action, this, &airplayMenuContainer::tmrUpdateToNewAirPlayData_Action);
  connect(tmrSendProperty_, &Timer::Action, this, &airplayMenuContainer::tmrSendProperty_Action);
}

CheckBox* airplayMenuContainer::chkDevice(int k) const {
  return k >= 1 && size_t(k) <= rows_.size() ? rows_[k - 1].check : nullptr;
}

AirPlaySlider* airplayMenuContainer::sldDeviceVolume(int k) const {
  return k >= 1 && size_t(k) <= rows_.size() ? rows_[k - 1].slider : nullptr;
}

void airplayMenuContainer::Idle() {
  if (ResetIdleTimer) ResetIdleTimer();
}

// Nothing of the drop-down runs while it is closed: activation reads the speakers afresh and
// watches the mouse only while it is open (it reads on opening anyway).
void airplayMenuContainer::Event_Activate() {
  if (!isVisibleTo(parentWidget())) return;
  ReloadList();
  sldMasterVolume_->setFocus(Qt::ActiveWindowFocusReason);
  StartMouseWatch();
}

void airplayMenuContainer::Event_Deactivate() { setVisible(false); }

void airplayMenuContainer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Q_EMIT Resized();
}

void airplayMenuContainer::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  StopMouseWatch();
  tmrUpdate_->SetMode(Timer::ModeOff);
}

// A press on the panel itself is activity; it is taken here, so it reaches nothing behind.
void airplayMenuContainer::mousePressEvent(QMouseEvent* e) {
  Idle();
  e->accept();
}

void airplayMenuContainer::mouseMoveEvent(QMouseEvent* e) {
  Idle();
  QWidget::mouseMoveEvent(e);
}

// Keys count as activity and then go on to the window as usual.
void airplayMenuContainer::keyPressEvent(QKeyEvent* e) {
  Idle();
  QWidget::keyPressEvent(e);
}

// The rounded panel, filled slightly see-through and outlined, in the theme's greys; drawn once per
// size and theme.
void airplayMenuContainer::paintEvent(QPaintEvent*) {
  const bool dark = ColorScheme::ThemeIsDark;
  if (background_.size() != size() || backgroundDark_ != dark) {
    background_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    background_.fill(Qt::transparent);
    QPainter p(&background_);
    p.setRenderHint(QPainter::Antialiasing);
    const int fill = dark ? 0xA0 : 0xE7;
    const int line = dark ? 0x3F : 0x98;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(fill, fill, fill, 255 - 10));
    p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(line, line, line), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 8, 8);
    backgroundDark_ = dark;
  }
  QPainter(this).drawImage(0, 0, background_);
}
