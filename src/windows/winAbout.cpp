#include "windows/winAbout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include "controls/cLogoCanvas.h"
#include "core/ServiceAddresses.h"
#include "platform/DesktopHints.h"

namespace {

QPointer<winAbout>& OpenWindow() {
  static QPointer<winAbout> window;
  return window;
}

QLabel* Label(QWidget* parent, const QString& text, QRect at, int pixelSize, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(at);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setStyleSheet(QStringLiteral("color: black"));
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

winAbout* winAbout::Show(const QString& shortVersion, QWidget* owner) {
  if (HasInstance()) {
    OpenWindow()->raise();
    OpenWindow()->activateWindow();
    return OpenWindow();
  }
  OpenWindow() = new winAbout(shortVersion, owner);
  return OpenWindow();
}

bool winAbout::HasInstance() { return OpenWindow() && !OpenWindow()->closed_; }
winAbout* winAbout::Instance() { return HasInstance() ? OpenWindow().data() : nullptr; }

winAbout::winAbout(const QString& shortVersion, QWidget* owner) : VarnoliteWindow(owner), shortVersion_(shortVersion) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed window with its close button only. A window manager gives an ordinary top-level window
  // its minimize and maximize buttons whatever buttons the window asks for; a fixed-size dialog
  // gets no maximize. Some give a dialog its minimize button all the same, and minimizing a dialog
  // there takes the main window it belongs to away with it, leaving an empty screen: the desktop is
  // asked for a window it never minimizes.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  DesktopHints::SetMinimizable(this, false);
  setWindowTitle(QString());
  setFixedSize(284, 209);

  cIcon_ = new cLogoCanvas(this);
  cIcon_->setGeometry(110, 14, 64, 64);
  stApp_ = Label(this, QStringLiteral("Varnolite"), QRect(20, 84, 244, 20), 14, true);
  stVersion_ = Label(this, QString(), QRect(21, 107, 244, 20), 10, false);
  // The maker's notice: the years and the maker's name.
  const QString copyright = QStringLiteral("\u00A9 2026 ") + ServiceAddresses::MakerName;
  stCopyright_ = Label(this, copyright, QRect(20, 132, 244, 20), 10, false);
  stCopyright_->setWordWrap(true);
  stVersion_Open(stVersion_);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
  // Opened by the user's command, it takes the keyboard, so that File's Close (Ctrl+W) reaches it;
  // without a window manager nobody else gives it.
  activateWindow();
}

void winAbout::stVersion_Open(QLabel* label) { label->setText(QStringLiteral("Version ") + shortVersion_); }

void winAbout::closeEvent(QCloseEvent* e) {
  closed_ = true;
  VarnoliteWindow::closeEvent(e);
}

// Without buttons, Escape has nothing to cancel but the window itself: it closes it, as the
// close button does.
void winAbout::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  VarnoliteWindow::keyPressEvent(e);
}
