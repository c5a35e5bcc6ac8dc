// The lyrics playlist window: its controls, the one instance, its two layouts, the button and
// closing. The build itself is in winBuildPlaylist_Builder.cpp.
#include "lyrics/winBuildPlaylist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "bridge/iTunesAccessManager.h"
#include "platform/CarbonDeclares.h"
#include "platform/CooperativeThread.h"
#include "platform/DesignText.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

namespace {

// Runs a small window that switches between an explaining layout and a building layout, with one
// button that starts or stops the build. Show and Instance keep one open window, found through a
// guarded pointer. btnOK_Action flips bBuilding, lays out the controls and starts or kills the
// builder thread, while UpdateButton makes the button match the flag. Closing asks first if a
// build is running, then stops the builder and the timers; the window object stays alive until the
// builder's body has ended, because that body still uses it.
constexpr int kWidth = 374;
// The heights of the two layouts; the window never takes another (the user cannot resize it).
constexpr int kOpenHeight = 199;
constexpr int kBuildingHeight = 129;

// The QPointer turns null by itself when the window is deleted, so no close path has to reset it.
QPointer<winBuildPlaylist>& OpenWindow() {
  static QPointer<winBuildPlaylist> window;
  return window;
}

// The last two flags are bold and word wrap, in that order.
QLabel* Label(QWidget* parent, const QString& text, QRect at, bool bold, bool lines) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  label->setFont(DesignText::Font(label->font(), 11, bold, false));
  label->setWordWrap(lines);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

winBuildPlaylist* winBuildPlaylist::Instance() {
  // A closed window still waiting for its builder does not count, so a new one takes its place in
  // the pointer and the old one deletes itself later.
  if (!HasInstance()) {
    OpenWindow() = new winBuildPlaylist();
    // Must follow the construction, since it arranges controls that CreateControls has made.
    OpenWindow()->Event_Open();
  }
  return OpenWindow();
}

bool winBuildPlaylist::HasInstance() { return OpenWindow() && !OpenWindow()->closed_; }

void winBuildPlaylist::Show() {
  // Has to be read before Instance, which creates the window and would make the answer always
  // false. Only a new window is centred; an open one stays where the user put it.
  const bool fresh = !HasInstance();
  winBuildPlaylist* window = Instance();
  if (fresh) {
    // Centred on the screen of the window in front.
    QScreen* screen =
        QApplication::activeWindow() ? QApplication::activeWindow()->screen() : QGuiApplication::primaryScreen();
    if (screen) window->move(screen->availableGeometry().center() - window->rect().center());
  }
  window->show();
  window->raise();
  window->activateWindow();
}

winBuildPlaylist::winBuildPlaylist() {
  setWindowTitle(QStringLiteral("Build Lyrics Playlist"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedWidth(kWidth);
  setMinimumHeight(kBuildingHeight);
  setMaximumHeight(kOpenHeight);
  // A provisional height: Event_Open lays out the open state straight after construction and asks
  // for 199.
  resize(kWidth, 189);
  CreateControls();
}

winBuildPlaylist::~winBuildPlaylist() = default;

// Creates every control once, as a child of the window, so Qt deletes them together with it. The
// progress bar, the third message and the status label start below the open window's bottom edge;
// the layout methods move them into view.
void winBuildPlaylist::CreateControls() {
  btnOK_ = new QPushButton(QStringLiteral("Build Playlist"), this);
  btnOK_->setGeometry(247, 159, 107, 18);
  btnOK_->setFont(DesignText::Font(btnOK_->font(), 11, false, false));
  connect(btnOK_, &QPushButton::clicked, this, &winBuildPlaylist::btnOK_Action);
  stMessage_ = Label(this,
                     QStringLiteral("This will create a playlist in iTunes (named \"Lyrics\") of all tracks which "
                                    "have lyrics set."),
                     QRect(20, 14, 334, 31), true, true);
  prog_ = new QProgressBar(this);
  prog_->setGeometry(20, 307, 334, 20);
  prog_->setTextVisible(false);
  prog_->hide();
  stMessage2_ = Label(this,
                      QStringLiteral("Because of the way iTunes handles lyrics, this can be quite time consuming. When "
                                     "the process is completed this window will close.\n\nIf you would like a playlist "
                                     "containing all the tracks without lyrics, then create a Smart Playlist in iTunes "
                                     "(File>New Smart Playlist) with the following rule:\n\u2022 Playlist - is not - "
                                     "Lyrics"),
                      QRect(20, 44, 334, 113), false, true);
  thdBuilder_ = new CooperativeThread(this);
  thdBuilder_->setObjectName(QStringLiteral("thdBuilder"));
  // The body captures this, so the window must outlive it; DeleteWhenIdle sees to that.
  thdBuilder_->SetBody([this](CooperativeThread& thread) { return thdBuilder_Run(thread); });
  stMessage3_ = Label(this, QStringLiteral("When the process is completed this window will close."),
                      QRect(20, 215, 334, 18), false, false);
  stMessage3_->hide();
  // All three timers are created switched off and do nothing until armed.
  tmrAutoClose_ = new Timer(2000, Timer::ModeOff, this);
  connect(tmrAutoClose_, &Timer::Action, this, [this] { tmrAutoClose_Action(); });
  tmrUpdateStatus_ = new Timer(1000, Timer::ModeOff, this);
  connect(tmrUpdateStatus_, &Timer::Action, this, [this] { tmrUpdateStatus_Action(); });
  tmrFinishup_ = new Timer(1000, Timer::ModeOff, this);
  connect(tmrFinishup_, &Timer::Action, this, [this] { tmrFinishup_Action(); });
  stStatus_ = Label(this, QString(), QRect(20, 339, 217, 47), false, true);
}

void winBuildPlaylist::Event_Open() {
  SetupOpenState();
  UpdateButton();
}

void winBuildPlaylist::ResizeTo(int height) { CarbonDeclares::SmoothResize(this, width(), height, 0); }

// Stacks the controls from the top, each placed from the one above. The second message ends at 44
// + 113 = 157, the button goes to 167, and the height becomes 167 + 18 + 14 = 199, which equals
// kOpenHeight.
void winBuildPlaylist::SetupOpenState() {
  stStatus_->setText(QString());
  prog_->hide();
  stMessage3_->hide();
  stMessage_->show();
  stMessage2_->show();
  btnOK_->move(btnOK_->x(), stMessage2_->y() + stMessage2_->height() + 10);
  // The status label shares the button's row, so the access message from btnOK_Action can be read
  // in this layout too.
  stStatus_->move(stStatus_->x(), btnOK_->y());
  ResizeTo(btnOK_->y() + btnOK_->height() + 14);
}

// Each position builds on the one before, so the order matters: the message at 14, the bar at 40,
// the status at 68, the button at 97, bottom-aligned with the status. The height is 97 + 18 + 14 =
// 129, which equals kBuildingHeight. A change to a control's height must be matched in that
// constant, which is also the window's minimum.
void winBuildPlaylist::SetupBuildingState() {
  stMessage_->hide();
  stMessage2_->hide();
  // A range of 0 to 0 makes Qt show a busy indicator, for the time before any total is known.
  prog_->setRange(0, 0);
  stMessage3_->move(stMessage3_->x(), stMessage_->y());
  stMessage3_->show();
  prog_->move(prog_->x(), stMessage3_->y() + stMessage3_->height() + 8);
  prog_->show();
  stStatus_->move(stStatus_->x(), prog_->y() + prog_->height() + 8);
  // Stops 8 short of the button: 247 - 20 - 8 = 219 wide.
  stStatus_->resize(btnOK_->x() - stStatus_->x() - 8, stStatus_->height());
  stStatus_->setText(QStringLiteral("Loading..."));
  btnOK_->move(btnOK_->x(), stStatus_->y() + stStatus_->height() - btnOK_->height());
  ResizeTo(btnOK_->y() + btnOK_->height() + stMessage_->y());
}

void winBuildPlaylist::UpdateButton() {
  // Qt replaces a button's shortcut whenever its text is set, so the shortcut has to be assigned
  // after this.
  btnOK_->setText(bBuilding ? QStringLiteral("Stop") : QStringLiteral("Build Playlist"));
  btnOK_->setDefault(!bBuilding);
  btnOK_->setAutoDefault(!bBuilding);
  // Escape stops a build.
  btnOK_->setShortcut(bBuilding ? QKeySequence(Qt::Key_Escape) : QKeySequence());
}

void winBuildPlaylist::btnOK_Action() {
  // Runs for both uses of the button, so a leftover body is told to stop before a new build starts
  // as well.
  thdBuilder_->Kill();
  sTimeEstimate.clear();
  if (bBuilding) {
    SetupOpenState();
    // Cleared before UpdateButton, which reads the flag to choose the text and the shortcut.
    bBuilding = false;
    UpdateButton();
    return;
  }
  // Checked before the layout changes, so on failure the window stays in the open state and the
  // button can be tried again.
  if (!iTunesAccessManager::CanAccess(QString())) {
    stStatus_->setText(QStringLiteral("Couldn't Access iTunes"));
    return;
  }
  SetupBuildingState();
  bBuilding = true;
  bBuildFailed = false;
  UpdateButton();
  // Comes last, so that the body starts with the flags and controls already in the building state.
  thdBuilder_->Run();
}

void winBuildPlaylist::tmrAutoClose_Action() { close(); }

bool winBuildPlaylist::Event_CancelClose(bool appQuitting) {
  // A quit is not held up by a question, and without a running build there is nothing to ask.
  if (appQuitting || !bBuilding) return false;
  Dialogs::Question q;
  q.message = QStringLiteral("Closing this window will stop the playlist building, are you sure you want to do this?");
  q.buttons = {QStringLiteral("Close"), QStringLiteral("Cancel")};
  q.cancelIndex = 1;
  q.sheetOf = this;
  // Index 0 is the Close button; any other answer keeps the window open.
  if (Dialogs::Ask(q) != 0) return true;
  // With a build still running, the click goes through btnOK_Action's stop branch, the same as
  // pressing Stop.
  btnOK_->click();
  return false;
}

void winBuildPlaylist::closeEvent(QCloseEvent* e) {
  // A further close event on a window already closed passes straight through, without asking or
  // cleaning up twice.
  if (closed_) return e->accept();
  if (Event_CancelClose(Dialogs::Quitting())) return e->ignore();
  e->accept();
  // From here HasInstance is false, so the next Show makes a new window even if this object still
  // exists.
  closed_ = true;
  // A quit stops the build as well; a body waiting on the player unwinds when the reply comes.
  thdBuilder_->Kill();
  bBuilding = false;
  // The object may outlive its closing, so a timer left armed could still fire and touch a closed
  // window.
  tmrAutoClose_->SetMode(Timer::ModeOff);
  tmrUpdateStatus_->SetMode(Timer::ModeOff);
  tmrFinishup_->SetMode(Timer::ModeOff);
  DeleteWhenIdle();
}

void winBuildPlaylist::DeleteWhenIdle() {
  // Does nothing while a body is active. deleteLater waits for the event loop, so the object
  // survives until closeEvent has returned.
  if (closed_ && builderActive_ == 0) deleteLater();
}
