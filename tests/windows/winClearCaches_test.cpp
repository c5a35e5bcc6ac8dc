#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/cLogoCanvas.h"
#include "windows/winClearCaches.h"

namespace {

// Fakes for the three cache owners that log what is cleared, in order.
struct Fakes {
  QStringList log;
  winClearCaches::CacheClearers saved = winClearCaches::Clearers();
  Fakes() {
    auto& c = winClearCaches::Clearers();
    c.ClearAllArt = [this] {
      // The wheel turns while the caches go.
      log << QStringLiteral("AlbumArt.ClearAllArt");
      if (!winClearCaches::Instance()->chase()->isVisible()) log << QStringLiteral("no wheel");
    };
    c.ITunesArtCacheClear = [this] { log << QStringLiteral("ITunesArtModule.cacheClear"); };
    c.RadioClearCache = [this](bool all) { log << QStringLiteral("RadioManager.ClearCache(%1)").arg(all); };
    c.BrowserCacheClear = [this] { log << QStringLiteral("BrowserCache.ClearCache"); };
  }
  ~Fakes() { winClearCaches::Clearers() = saved; }
};

bool Closed() { return !winClearCaches::HasInstance(); }

void SendKey(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(winClearCaches, TheDesignIsAsTheUserSeesIt) {
  winClearCaches* w = winClearCaches::Instance();
  EXPECT_EQ(winClearCaches::Instance(), w);  // one at a time
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Empty Caches"));
  EXPECT_EQ(w->size(), QSize(428, 240));
  EXPECT_EQ(w->StaticText1()->text(), QStringLiteral("Are you sure you want to empty the caches?"));
  EXPECT_EQ(w->StaticText2()->text(),
            QStringLiteral("Varnolite keeps a cache of these items to improve performance. Select the caches you "
                           "would like to empty. You can not undo this operation."));
  struct Control {
    QWidget* widget;
    QRect at;
    QString text, help;
  } controls[] = {
      {w->chkArt(), {124, 98, 92, 20}, "Album Art", "Artwork requested from iTunes"},
      {w->chkRad(), {124, 123, 119, 20}, "Radio Listings", "Radio listings displayed in the Browser"},
      {w->chkSearches(), {124, 148, 119, 20}, "iTunes Queries",
       "Various queries about the library are sent to iTunes for faster performance in the Browser"},
      {w->btnCancel(), {236, 200, 80, 20}, "Cancel", ""},
      {w->btnOK(), {328, 200, 80, 20}, "Empty", ""},
      {w->StaticText1(), {105, 22, 303, 20}, "", ""},
      {w->StaticText2(), {105, 44, 303, 53}, "", ""},
      {w->logo(), {20, 22, 64, 64}, "", ""},
      {w->chase(), {36, 194, 32, 32}, "", ""},
  };
  for (const Control& c : controls) {
    EXPECT_EQ(c.widget->geometry(), c.at) << c.text.toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
      EXPECT_EQ(button->text(), c.text);
    }
    EXPECT_EQ(c.widget->toolTip(), c.help) << c.text.toStdString();
  }
  EXPECT_FALSE(w->chase()->isVisible());
  for (QCheckBox* box : {w->chkArt(), w->chkRad(), w->chkSearches()}) EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(w->StaticText1()->font().bold());
  EXPECT_TRUE(w->StaticText2()->wordWrap());
  EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
  const QWidget* order[] = {w->btnOK(), w->btnCancel(), w->chkArt(), w->chkRad(), w->chkSearches()};
  for (int i = 0; i + 1 < 5; ++i) EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
  w->btnCancel()->click();
  EXPECT_TRUE(Closed());
}

TEST(winClearCaches, EmptyClearsTheCheckedCachesInOrderAndCloses) {
  Fakes fakes;
  winClearCaches* w = winClearCaches::Instance();
  w->chkArt()->setChecked(true);
  w->chkRad()->setChecked(true);
  w->chkSearches()->setChecked(true);
  w->btnOK()->click();
  EXPECT_EQ(fakes.log, QStringList({"AlbumArt.ClearAllArt", "ITunesArtModule.cacheClear",
                                    "RadioManager.ClearCache(1)", "BrowserCache.ClearCache"}));
  EXPECT_TRUE(Closed());

  // Reopened: every box unchecked again, and with none checked nothing is cleared.
  fakes.log.clear();
  w = winClearCaches::Instance();
  EXPECT_FALSE(w->chkArt()->isChecked());
  w->chkRad()->setChecked(true);
  w->btnOK()->click();
  EXPECT_EQ(fakes.log, QStringList{"RadioManager.ClearCache(1)"});
  EXPECT_TRUE(Closed());
  fakes.log.clear();
  winClearCaches::Instance()->btnOK()->click();
  EXPECT_TRUE(fakes.log.isEmpty());
  EXPECT_TRUE(Closed());
}

TEST(winClearCaches, EscapeCancelsAndReturnDoesNotEmpty) {
  Fakes fakes;
  winClearCaches* w = winClearCaches::Instance();
  w->chkArt()->setChecked(true);
  SendKey(w, Qt::Key_Return);
  SendKey(w->chkArt(), Qt::Key_Return);
  EXPECT_TRUE(winClearCaches::HasInstance());
  SendKey(w, Qt::Key_Escape);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(fakes.log.isEmpty());
}

TEST(winClearCaches, WithoutOwnersEmptyStillCloses) {
  const auto saved = winClearCaches::Clearers();
  winClearCaches::Clearers() = {};
  winClearCaches* w = winClearCaches::Instance();
  w->chkArt()->setChecked(true);
  w->chkRad()->setChecked(true);
  w->chkSearches()->setChecked(true);
  w->btnOK()->click();
  EXPECT_TRUE(Closed());
  winClearCaches::Clearers() = saved;
}

}  // namespace
