/*
 * Builds and drives the single update dialog. Instance creates it in its design state and runs
 * Event_Open, which picks what to show from the state of SoftwareUpdateManager; when a running
 * check ends, the manager calls NewUpdate or NoUpdate on the same window. Closing clears the flag
 * the manager reads and marks the window closed, so the next Instance call builds a fresh one.
 */
#include "update/winUpdate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "controls/cLogoCanvas.h"
#include "core/AppVersion.h"
#include "core/Preferences.h"
#include "platform/ProgressWheel.h"
#include "update/HTMLField.h"
#include "update/SoftwareUpdateManager.h"

namespace {

// The QPointer turns null by itself once Qt has deleted the window, so no code has to reset it.
QPointer<winUpdate>& OpenWindow() {
  static QPointer<winUpdate> window;
  return window;
}

// A pointSize of 0 keeps the default font size. Only frames higher than 20 wrap: the 48 high
// explanation does, the one-line message does not.
QLabel* Label(QWidget* parent, const QString& text, const QRect& frame, int pointSize, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(frame);
  label->setWordWrap(frame.height() > 20);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = label->font();
  if (pointSize > 0) font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  // Links in texts stay inert: the window opens nothing by itself.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// A window that is closed but not yet deleted is replaced here; the old one still deletes itself.
// The new one comes back hidden, and showing it is the caller's part.
winUpdate* winUpdate::Instance() {
  if (!HasInstance()) {
    OpenWindow() = new winUpdate();
    OpenWindow()->Event_Open();
  }
  return OpenWindow();
}

bool winUpdate::HasInstance() { return OpenWindow() && !OpenWindow()->closed_; }

winUpdate::winUpdate() {
  // The window has no parent to delete it, so this attribute is what frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  // A movable modal dialog with close and minimise boxes, not resizable.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  setFixedSize(453, kDesignHeight);

  cFooter_ = new QWidget(this);
  // The footer ends at 94 + 54 = 148, the design height, so it sits flush with the bottom edge.
  cFooter_->setGeometry(-1, 94, 454, 54);
  cFooter_->setFocusPolicy(Qt::NoFocus);
  // The footer's children keep their design places relative to it.
  btnOK_ = new QPushButton(QStringLiteral("OK"), cFooter_);
  // Window coordinates less the footer's origin of (-1, 94): 353 becomes 354 and 108 becomes 14.
  btnOK_->setGeometry(353 + 1, 108 - 94, 80, 20);
  btnOK_->setDefault(true);
  btnCancel_ = new QPushButton(QStringLiteral("Cancel"), cFooter_);
  btnCancel_->setGeometry(261 + 1, 108 - 94, 80, 20);
  btnCancel_->hide();
  chase_ = new ProgressWheel(cFooter_);
  chase_->setGeometry(36 + 1, 102 - 94, 32, 32);
  stMessage_ = Label(this, QStringLiteral("Varnolite is checking for updates."), QRect(102, 14, 331, 20), 0, true);
  cIcon1_ = new cLogoCanvas(this);
  cIcon1_->setGeometry(20, 14, 64, 64);
  cIcon1_->setFocusPolicy(Qt::NoFocus);
  stExplaination_ =
      Label(this, QStringLiteral("You can close this dialog. You will be informed if a new version is available."),
            QRect(102, 42, 331, 48), 11, false);
  editNotes_ = new HTMLField(this);
  // This place lies below the 148 high window; NewUpdate moves the field into view when there are
  // notes.
  editNotes_->setGeometry(102, 178, 331, 221);
  editNotes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette notes = editNotes_->palette();
  notes.setColor(QPalette::Base, Qt::white);
  notes.setColor(QPalette::Text, Qt::black);
  editNotes_->setPalette(notes);
  editNotes_->hide();

  connect(btnOK_, &QPushButton::clicked, this, &winUpdate::btnOK_Action);
  connect(btnCancel_, &QPushButton::clicked, this, &winUpdate::btnCancel_Action);
}

winUpdate::~winUpdate() = default;

void winUpdate::Event_Open() {
  SoftwareUpdateManager::bUpdateWindowOpen = true;
  // A running check comes before the stored version, so an earlier announcement is not shown while
  // a new answer is awaited.
  if (SoftwareUpdateManager::IsChecking()) {
    chase_->show();
  } else if (SoftwareUpdateManager::IsUpdateAvailable()) {
    NewUpdate();
  } else {
    NoUpdate(false);
  }
}

// Reads the version and note from the settings, so they must be stored before the call. It may run
// twice on a new window, once from Event_Open and once from the manager, with the same result.
void winUpdate::NewUpdate() {
  chase_->hide();
  bOKisUpdate_ = true;
  btnOK_->setText(QStringLiteral("Update"));
  btnCancel_->show();
  stMessage_->setText(QStringLiteral("A new version is available: Varnolite ") +
                      SoftwareUpdateManager::sNewUpdateVersion);
  stExplaination_->setText(QStringLiteral("You have Varnolite ") + AppVersion::Short());
  // Without notes the dialog keeps its compact design height.
  if (SoftwareUpdateManager::sNewUpdateNote.trimmed().isEmpty()) return;
  editNotes_->Render(SoftwareUpdateManager::sNewUpdateNote);
  // Shrinking the explanation from 48 to 20 makes room: the notes then start at 42 + 20 = 62 and
  // end at 283, just above the footer at 340 - 54 = 286.
  stExplaination_->resize(stExplaination_->width(), 20);
  setFixedHeight(kNotesHeight);
  editNotes_->move(editNotes_->x(), stExplaination_->y() + stExplaination_->height());
  editNotes_->show();
  // Must follow setFixedHeight, as it takes the new height to put the footer back at the bottom.
  cFooter_->move(cFooter_->x(), height() - cFooter_->height());
}

// Clearing bOKisUpdate_ makes OK merely close the dialog, even if it offered an update before.
void winUpdate::NoUpdate(bool error) {
  chase_->hide();
  bOKisUpdate_ = false;
  btnOK_->setText(QStringLiteral("OK"));
  btnCancel_->hide();
  QString explanation;
  if (error) {
    stMessage_->setText(QStringLiteral("Error contacting update server."));
    explanation = QStringLiteral("Please ensure you have an active connection to the internet.");
  } else {
    stMessage_->setText(QStringLiteral("No update available."));
    explanation = QStringLiteral("Thank you for checking.");
    // The promise is made only while automatic checks are switched on.
    if (Preferences::AutoCheckSoftwareUpdate)
      explanation += QStringLiteral(" You will be informed when a new version is available.");
  }
  stExplaination_->setText(explanation);
}

void winUpdate::btnOK_Action() {
  if (bOKisUpdate_) SoftwareUpdateManager::DoGetUpdate();
  close();
}

void winUpdate::btnCancel_Action() { close(); }

// Closing does not cancel a request in flight: with the flag down a negative answer is dropped
// quietly, while a newer version opens a new window.
void winUpdate::Event_Close() { SoftwareUpdateManager::bUpdateWindowOpen = false; }

void winUpdate::closeEvent(QCloseEvent* event) {
  // A closed window is gone for its accessor at once, though Qt deletes it a little later.
  closed_ = true;
  Event_Close();
  QWidget::closeEvent(event);
}
