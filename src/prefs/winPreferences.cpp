#include "prefs/winPreferences.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "bridge/GlobalModule_iTunes.h"
#include "prefs/PrefsHost.h"
#include "prefs/winPreferences_Groups.h"

namespace {

QPointer<winPreferences> gInstance;

}  // namespace

winPreferences* winPreferences::Instance() {
  if (!gInstance) new winPreferences();
  return gInstance;
}

bool winPreferences::HasInstance() { return !gInstance.isNull(); }

winPreferences* winPreferences::Show() {
  winPreferences* window = Instance();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void winPreferences::DestroyInstance() { delete gInstance.data(); }

winPreferences::winPreferences() {
  // Code run while the window is being built (its controls' Open handlers) reaches this window.
  gInstance = this;
  connect(this, &VarnoliteWindow::Activate, this, [this] { Event_Activate(); });
  connect(this, &VarnoliteWindow::Deactivate, this, [this] { Event_Deactivate(); });
  // The toolbar goes on top of the content area, in which the controls lie.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  content_ = new QWidget(this);
  layout->addWidget(content_);

  Layout();
  CreateControls();
  CenterOnMainScreen();
  OpenControls();
  Event_Open();
}

winPreferences::~winPreferences() {
  // Deleted without a close (shut-down, tests): the window is no longer open all the same.
  if (gInstance == this) GlobalModule::bWinPrefsOpen = false;
}

void winPreferences::Layout() {
  // A movable modal dialog without close, minimise, zoom or full-screen buttons, which the user
  // cannot resize, built hidden. The size is the content area's; the window's height follows it
  // (the shown pane sets it) and the toolbar comes on top.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  content_->setFixedSize(kWidth, kHeight);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setVisible(false);
}

void winPreferences::CenterOnMainScreen() {
  layout()->activate();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), sizeHint());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void winPreferences::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
  ControlDesign::ApplyTabOrder(content_, registry_, DesignGroups());
}

void winPreferences::_CreateControls0() {
  ControlDesign::BuildGroup(content_, registry_, winPreferencesGroups::Step0());
}

void winPreferences::_CreateControls1() {
  ControlDesign::BuildGroup(content_, registry_, winPreferencesGroups::Step1());
}

void winPreferences::_CreateControls2() {
  ControlDesign::BuildGroup(content_, registry_, winPreferencesGroups::Step2());
}

void winPreferences::_CreateControls3() {
  ControlDesign::BuildGroup(content_, registry_, winPreferencesGroups::Step3());
}

void winPreferences::_CreateControls4() {
  ControlDesign::BuildGroup(content_, registry_, winPreferencesGroups::Step4());
  // The toolbar belongs to the window, above the content area.
  layout()->setMenuBar(ToolbarPrefs1());
  // All seven panes share the window's width: with the toolkit's roomy buttons and type the last
  // ones would hide behind an overflow arrow, so the captions are set smaller and the buttons tight.
  ToolbarPrefs1()->setStyleSheet(
      QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                     "QToolButton { padding: 0px; margin: 0px; font-size: 7.5pt; }"));
}

std::span<const ControlDesign::Group> winPreferences::DesignGroups() {
  static const ControlDesign::Group groups[] = {winPreferencesGroups::Step0(), winPreferencesGroups::Step1(),
                                                winPreferencesGroups::Step2(), winPreferencesGroups::Step3(),
                                                winPreferencesGroups::Step4()};
  return groups;
}

prefs::cGroupHeader* winPreferences::cGroupHeader(int index) const {
  return index >= 1 && index <= 3 ? cGroupHeader_[index] : nullptr;
}

prefs::popTrackInfo* winPreferences::popTrackInfo(int index) const {
  return index >= 0 && index <= 3 ? popTrackInfo_[index] : nullptr;
}

void winPreferences::OpenControls() {
  for (QObject* control : registry_.Objects()) {
    if (auto* canvas = qobject_cast<Canvas*>(control)) canvas->OpenControl();
    if (auto* label = qobject_cast<Label*>(control)) label->OpenControl();
    if (auto* box = qobject_cast<CheckBox*>(control)) box->OpenControl();
  }
}

void winPreferences::StopTimers() {
  tmrMouseDrag()->SetMode(Timer::ModeOff);
  tmrSpeechStop()->SetMode(Timer::ModeOff);
  tmrKioskPlaylist()->SetMode(Timer::ModeOff);
}

void winPreferences::closeEvent(QCloseEvent* e) {
  e->accept();
  // The window manager's close box and keys: unsaved previews must not stay on the display.
  if (!closingByButton_) RevertPreviews();
  // The web remote's box starts and stops the server at once; without OK the stored setting
  // stands, and the server must not stay open on the network (or stay closed) against it.
  if (!closingByOK_) PrefsHost::Current().WebRemoteCheckRunState();
  Event_Close();
  // Nothing of a closed window acts any more; the next use of the accessor makes a fresh one.
  StopTimers();
  if (gInstance == this) gInstance = nullptr;
  deleteLater();
}

void winPreferences::keyPressEvent(QKeyEvent* e) {
  // Return (or Enter) presses the default button, Escape the cancel button, wherever the focus is,
  // unless the control with the focus took the key.
  const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
  if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) return btnOK()->click();
  if (plain && e->key() == Qt::Key_Escape) return btnCancel()->click();
  VarnoliteWindow::keyPressEvent(e);
}
