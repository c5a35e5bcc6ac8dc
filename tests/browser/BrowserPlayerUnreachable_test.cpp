// The browser's empty list while the player does not run: it offers to start the player, unless
// the folder where the two meet cannot be used, when it says what is wrong and where.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BrowserOwnedList.h"
#include "browser/BrowserSupport.h"
#include "controls/LargeList.h"

namespace {

TEST(BrowserPlayerUnreachable, TheListSaysWhichFolderCannotBeUsedInsteadOfOfferingAStart) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  BrowserOwnedList list;
  BrowserSupport::ExplainPlayerNotRunning(&list);
  EXPECT_EQ(list.EmptyMessage(), "");  // the list offers to start the player

  QTemporaryDir other;
  const QString folder = QDir(other.path()).filePath(QStringLiteral("varnolite"));
  {
    QFile inTheWay(folder);
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  }
  qputenv("XDG_RUNTIME_DIR", other.path().toUtf8());
  BrowserSupport::ExplainPlayerNotRunning(&list);
  qputenv("XDG_RUNTIME_DIR", runtime);
  EXPECT_EQ(list.EmptyMessage(),
            QStringLiteral("The player cannot be reached: the folder \"%1\" cannot be used: it is not a folder.")
                .arg(folder));
  EXPECT_EQ(list.EmptyMessageSub, BrowserSupport::kPlayerUnreachableAdvice);
}

}  // namespace
