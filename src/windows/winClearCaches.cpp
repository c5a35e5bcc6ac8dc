/*
 * Asks which caches to empty and empties them in the click handler itself, so the interface stands
 * still until the last one is done. A static pointer holds the one dialog, and closed_ makes it
 * count as gone from its close event on, before Qt has deleted it. Both buttons end in close(),
 * after which WA_DeleteOnClose disposes of the window; callers must not keep the pointer beyond
 * that.
 */
#include "windows/winClearCaches.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "browser/BrowserCache.h"
#include "controls/cLogoCanvas.h"
#include "platform/DesignText.h"
#include "platform/ProgressWheel.h"
#include "radio/RadioManager.h"

namespace {

// A QPointer turns null by itself when Qt deletes the window, so the accessors never meet a
// dangling pointer. It is returned by reference because Instance assigns to it.
QPointer<winClearCaches>& OpenClearCaches() {
  static QPointer<winClearCaches> window;
  return window;
}

QCheckBox* Box(QWidget* parent, const QString& text, const QString& help, QRect at) {
  auto* box = new QCheckBox(text, parent);
  box->setToolTip(help);
  box->setGeometry(at);
  return box;
}

QPushButton* Button(QWidget* parent, const QString& text, QRect at) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(at);
  button->setAutoDefault(false);  // Return presses neither button
  button->setDefault(false);
  return button;
}

}  // namespace

winClearCaches* winClearCaches::Instance() {
  if (!HasInstance()) {
    // A closed dialog may still be waiting for its deletion here. Overwriting the pointer does not
    // leak it, since WA_DeleteOnClose already has it in hand.
    OpenClearCaches() = new winClearCaches();
    OpenClearCaches()->show();
  }
  return OpenClearCaches();
}

bool winClearCaches::HasInstance() { return OpenClearCaches() && !OpenClearCaches()->closed_; }

winClearCaches::winClearCaches() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no title-bar buttons
  // Modality takes effect when a window is shown, so it is set before Instance calls show(). It
  // blocks input to the program's other windows but not the caller: show() returns at once.
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QStringLiteral("Empty Caches"));
  setFixedSize(428, 240);

  logo_ = new cLogoCanvas(this);
  logo_->setGeometry(20, 22, 64, 64);

  staticText1_ = new QLabel(QStringLiteral("Are you sure you want to empty the caches?"), this);
  staticText1_->setGeometry(105, 22, 303, 20);
  QFont bold = staticText1_->font();
  bold.setBold(true);
  staticText1_->setFont(bold);

  staticText2_ = new QLabel(
      QStringLiteral("Varnolite keeps a cache of these items to improve performance. Select the caches you would "
                     "like to empty. You can not undo this operation."),
      this);
  staticText2_->setGeometry(105, 44, 303, 53);
  staticText2_->setWordWrap(true);
  staticText2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // 11 points where the system size is 13: the explanation is set a little smaller than the question.
  staticText2_->setFont(DesignText::Font(staticText2_->font(), 11, false, false));

  // Made in the order the keyboard focus moves through them.
  btnOK_ = Button(this, QStringLiteral("Empty"), QRect(328, 200, 80, 20));
  btnCancel_ = Button(this, QStringLiteral("Cancel"), QRect(236, 200, 80, 20));
  connect(btnOK_, &QPushButton::clicked, this, &winClearCaches::btnOK_Action);
  connect(btnCancel_, &QPushButton::clicked, this, &winClearCaches::btnCancel_Action);
  chkArt_ =
      Box(this, QStringLiteral("Album Art"), QStringLiteral("Artwork requested from iTunes"), QRect(124, 98, 92, 20));
  chkRad_ = Box(this, QStringLiteral("Radio Listings"), QStringLiteral("Radio listings displayed in the Browser"),
                QRect(124, 123, 119, 20));
  chkSearches_ = Box(this, QStringLiteral("iTunes Queries"),
                     QStringLiteral("Various queries about the library are sent to iTunes for faster performance in "
                                    "the Browser"),
                     QRect(124, 148, 119, 20));

  chase_ = new ProgressWheel(this);
  chase_->setGeometry(36, 194, 32, 32);
  chase_->hide();
  for (QWidget* passive : std::initializer_list<QWidget*>{logo_, staticText1_, staticText2_, chase_})
    passive->setFocusPolicy(Qt::NoFocus);
}

winClearCaches::~winClearCaches() = default;

void winClearCaches::btnOK_Action() {
  // The whole clearing runs inside this event; painting the wheel between the steps keeps it
  // visible while the files go.
  chase_->show();
  // repaint() draws immediately. An ordinary update() would wait for the event loop, which does
  // not run again until this function has returned.
  chase_->repaint();
  if (chkArt_->isChecked()) {
    AlbumArt::ClearAllArt();
    ITunesArtModule::cacheClear();
  }
  chase_->repaint();
  if (chkRad_->isChecked()) RadioManager::ClearCache(true);
  chase_->repaint();
  if (chkSearches_->isChecked()) BrowserCache::ClearCache();
  // With no box checked the steps above are passed over, and the dialog closes with nothing
  // cleared.
  close();
}

void winClearCaches::btnCancel_Action() { close(); }

void winClearCaches::closeEvent(QCloseEvent* e) {
  // A closed dialog is gone for its accessor at once, though Qt deletes it a little later.
  closed_ = true;
  VarnoliteWindow::closeEvent(e);
}

void winClearCaches::keyPressEvent(QKeyEvent* e) {
  // Going through click() gives Escape the same path as the mouse, by way of the button's signal.
  // Escape with a modifier such as Shift goes on to the base class.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    btnCancel_->click();  // the cancel button
    return;
  }
  VarnoliteWindow::keyPressEvent(e);
}
