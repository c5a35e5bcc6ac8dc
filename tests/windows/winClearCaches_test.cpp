#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "artwork/ITunesArtModule_Cache.h"
#include "browser/BrowserCache.h"
#include "controls/cLogoCanvas.h"
#include "core/GlobalModule_System.h"
#include "radio/RadioManager.h"
#include "windows/winClearCaches.h"

namespace {

// One file of each cache in the test's cache folder, as the owners name them. They go with it: a
// one-byte cache left behind reads as a damaged one to every later test of the program.
struct CacheFiles {
  CacheFiles() = default;
  CacheFiles(const CacheFiles&) = delete;
  CacheFiles& operator=(const CacheFiles&) = delete;
  ~CacheFiles() {
    // Files the window has already cleared are simply missing here; removing a missing file
    // returns false and does no harm.
    for (const QString& path : {art, storeTable, radio, searches, other}) QFile::remove(path);
  }

  // Must stay declared before the paths built from it, since members are initialized in
  // declaration order.
  const QString folder = GlobalModule::GetCacheFolder();
  const QString art = folder + QStringLiteral("/0123abcd.JPG");
  // Belongs to the same box as the .JPG: the "artwork" case expects both to go, leaving three of
  // the five files.
  const QString storeTable = ITunesArtModule::cacheGetDBfile().filePath();
  const QString radio = RadioManager::GetRadioCacheGZIP();
  const QString searches = BrowserCache::GetBrowserCacheGZIP();
  const QString other = folder + QStringLiteral("/kept.txt");  // no cache's file

  void WriteAll() const {
    QDir().mkpath(folder);
    for (const QString& path : {art, storeTable, radio, searches, other}) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
      // The QFile closes at the end of each pass, so the byte is on disk before a window is
      // opened.
      f.write("x");
    }
  }
  // The files still there, by name.
  QStringList Left() const {
    QStringList left;
    // This order is the order of the names returned, and the expected lists are compared in order.
    // With only radio cleared the result is the .JPG, iTMSart.dbz, itunes.dbz, kept.txt.
    for (const QString& path : {art, storeTable, radio, searches, other}) {
      if (QFile::exists(path)) left << QFileInfo(path).fileName();
    }
    return left;
  }
};

// Asks HasInstance() because Instance() would open a new window when none exists.
bool Closed() { return !winClearCaches::HasInstance(); }

void SendKey(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the effect can be checked on the next line.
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
      {w->chkSearches(),
       {124, 148, 119, 20},
       "iTunes Queries",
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
    // Labels, the logo and the wheel are no buttons, so their empty text in the table is not
    // compared.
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
  // Compares four neighbouring pairs. The focus chain also holds widgets that take no focus, so a
  // label placed between two of these would fail.
  for (int i = 0; i + 1 < 5; ++i) EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
  w->btnCancel()->click();
  EXPECT_TRUE(Closed());
}

TEST(winClearCaches, EmptyClearsTheCheckedCachesAndCloses) {
  const CacheFiles files;
  struct Case {
    const char* name;
    bool art, radio, searches;
    QStringList left;
  } cases[] = {
      {"all three", true, true, true, {"kept.txt"}},
      {"artwork", true, false, false, {"radio.dbz", "itunes.dbz", "kept.txt"}},
      {"radio", false, true, false, {"0123abcd.JPG", "iTMSart.dbz", "itunes.dbz", "kept.txt"}},
      {"queries", false, false, true, {"0123abcd.JPG", "iTMSart.dbz", "radio.dbz", "kept.txt"}},
      {"none", false, false, false, {"0123abcd.JPG", "iTMSart.dbz", "radio.dbz", "itunes.dbz", "kept.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.WriteAll();
    // Every opening starts with the boxes unchecked.
    winClearCaches* w = winClearCaches::Instance();
    // The first case ticks all three boxes, so ticks that outlived a closing would show up here in
    // the second case.
    EXPECT_FALSE(w->chkArt()->isChecked() || w->chkRad()->isChecked() || w->chkSearches()->isChecked());
    w->chkArt()->setChecked(c.art);
    w->chkRad()->setChecked(c.radio);
    w->chkSearches()->setChecked(c.searches);
    w->btnOK()->click();
    EXPECT_EQ(files.Left(), c.left);
    EXPECT_TRUE(Closed());
  }
}

TEST(winClearCaches, EscapeCancelsAndReturnDoesNotEmpty) {
  const CacheFiles files;
  files.WriteAll();
  winClearCaches* w = winClearCaches::Instance();
  // Gives a wrongly handled Return something to delete: emptying artwork would leave three files
  // instead of five.
  w->chkArt()->setChecked(true);
  SendKey(w, Qt::Key_Return);
  // Sent to a box as well, because a key press that a child ignores passes on to its parent
  // window.
  SendKey(w->chkArt(), Qt::Key_Return);
  EXPECT_TRUE(winClearCaches::HasInstance());
  SendKey(w, Qt::Key_Escape);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(files.Left().size(), 5);
}

}  // namespace
