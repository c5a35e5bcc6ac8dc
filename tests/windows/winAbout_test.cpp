#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/App.h"
#include "app/AppSeams.h"
#include "controls/cLogoCanvas.h"
#include "core/ServiceAddresses.h"
#include "platform/DesktopHints.h"
#include "platform/Graphics.h"
#include "platform/VarnoliteWindow.h"
#include "windows/winAbout.h"

namespace {

void CloseAbout() {
  if (winAbout::HasInstance()) winAbout::Instance()->close();
}

TEST(winAbout, OneWindowWithTheVersionItWasMadeFor) {
  winAbout* w = winAbout::Show(QStringLiteral("1.2.3"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(winAbout::Show(QStringLiteral("9.9")), w);  // brought forward, its texts not set again
  EXPECT_EQ(w->stVersion()->text(), "Version 1.2.3");
  EXPECT_TRUE(w->windowTitle().isEmpty());
  EXPECT_EQ(w->size(), QSize(284, 209));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  // A window manager gives an ordinary top-level window minimize and maximize buttons whatever it
  // asks for; a fixed-size dialog gets no maximize.
  EXPECT_EQ(w->windowType(), Qt::Dialog);
  EXPECT_FALSE(w->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
  // Some window managers give a dialog its minimize button all the same: the desktop is asked for a
  // window it never minimizes.
  EXPECT_FALSE(DesktopHints::Minimizable(w));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 4);  // odd sizes round
  struct Control {
    QWidget* widget;
    QRect at;
  } controls[] = {{w->cIcon(), {110, 14, 64, 64}},
                  {w->stApp(), {20, 84, 244, 20}},
                  {w->stVersion(), {21, 107, 244, 20}},
                  {w->stCopyright(), {20, 132, 244, 20}}};
  for (const Control& c : controls) EXPECT_EQ(c.widget->geometry(), c.at);
  EXPECT_EQ(w->stApp()->text(), "Varnolite");
  EXPECT_TRUE(w->stApp()->font().bold());
  EXPECT_EQ(w->stApp()->font().pixelSize(), 14);
  EXPECT_EQ(w->stVersion()->font().pixelSize(), 10);
  EXPECT_TRUE(w->stApp()->alignment() & Qt::AlignHCenter);
  // One line: the years and the maker's name.
  EXPECT_EQ(w->stCopyright()->text(), QStringLiteral("\u00A9 2026 ") + ServiceAddresses::MakerName);
  EXPECT_EQ(w->stCopyright()->text().count(u'\n'), 0);

  w->close();
  EXPECT_FALSE(winAbout::HasInstance());
  winAbout* again = winAbout::Show(QStringLiteral("2.0"));  // a new window reads the version anew
  EXPECT_EQ(again->stVersion()->text(), "Version 2.0");
  CloseAbout();
}

// It belongs to the main window, which the desktop keeps it above and minimizes it with; it is still
// a window of its own, centred on the screen rather than on its owner.
TEST(winAbout, ItBelongsToItsOwnerAndStaysAWindowOfItsOwn) {
  VarnoliteWindow owner;
  owner.setGeometry(10, 10, 200, 150);
  owner.show();
  winAbout* w = winAbout::Show(QStringLiteral("1"), &owner);
  EXPECT_EQ(w->parentWidget(), &owner);
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->windowType(), Qt::Dialog);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 4);
  CloseAbout();
}

// With no button to press, Escape closes the window as its close button does; other keys do not.
TEST(winAbout, EscapeClosesIt) {
  winAbout* w = winAbout::Show(QStringLiteral("1"));
  for (int key : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_Escape)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    EXPECT_EQ(winAbout::HasInstance(), key != Qt::Key_Escape) << key;
  }
  CloseAbout();
}

// The logo is made at the display's density: 64 pixels at a ratio of 1, 128 at 2.
TEST(winAbout, TheLogoIsMadeAtTheDisplaysDensity) {
  winAbout* w = winAbout::Show(QStringLiteral("1"));
  for (int ratio : {1, 2}) {
    QImage surface(64, 64, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QPainter p(&surface);
    Graphics g(&p, 64, 64);
    g.SetScale(ratio, ratio);
    w->cIcon()->PaintLogo(g);
    ASSERT_TRUE(w->cIcon()->Logo());
    EXPECT_EQ(w->cIcon()->Logo()->Width(), 64 * ratio);
  }
  CloseAbout();
}

TEST(winAbout, TheMenuCommandShowsItWithTheRunningVersionButNotInKioskMode) {
  App app;
  app.SetSeams(AppSeams::Live());
  app.ApplicationAddMenuHandlers();
  app.KioskMode = true;
  app.HandleMenuCommand(QStringLiteral("EditAbout"), -1);
  EXPECT_FALSE(winAbout::HasInstance());
  app.KioskMode = false;
  app.HandleMenuCommand(QStringLiteral("EditAbout"), -1);
  ASSERT_TRUE(winAbout::HasInstance());
  EXPECT_EQ(winAbout::Instance()->stVersion()->text(), QStringLiteral("Version ") + App::ShortVersion());
  CloseAbout();
}

}  // namespace
