// Drops on the lyrics view: what is accepted and highlighted, which text reaches the owner, and
// the files that must never be read (too large, not a regular file).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "lyrics/DroppedText.h"
#include "lyrics/cLyricsView.h"
#include "support/TestEnvironment.h"

namespace {

class LyricsDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    view.KioskMode = [this] { return kiosk; };
    view.DropText = [this] {
      ++asked;
      return refuse;
    };
    TestEnvironment::ClearRecordedDialogs();
  }
  QString File(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  static std::unique_ptr<QMimeData> Item(const QString& text, const QString& file = QString()) {
    auto item = std::make_unique<QMimeData>();
    if (!file.isEmpty()) item->setUrls({QUrl::fromLocalFile(file)});
    if (!text.isNull()) item->setText(text);
    return item;
  }
  // Enters, then drops; answers what reached the owner.
  QStringList Drop(const QMimeData& item) {
    QSignalSpy dropped(&view, &cLyricsView::TextDropped);
    if (view.Event_DragEnter(&item)) return {QStringLiteral("<refused>")};
    EXPECT_TRUE(view.DragOverHighlight());
    view.Event_DropObject(&item);
    EXPECT_FALSE(view.DragOverHighlight());
    QStringList texts;
    for (const auto& args : dropped) texts << args.at(0).toString();
    return texts;
  }

  QTemporaryDir dir;
  cLyricsView view;
  bool kiosk = false;
  bool refuse = false;
  int asked = 0;
};

TEST_F(LyricsDrop, TextReachesTheOwnerOnceAndTheHighlightGoes) {
  EXPECT_EQ(Drop(*Item(QStringLiteral("la la la"))), QStringList{QStringLiteral("la la la")});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);
}

TEST_F(LyricsDrop, RefusedDragsLeaveNoHighlight) {
  const auto item = Item(QStringLiteral("words"));
  // The owner refuses (a stream, no track on display).
  refuse = true;
  EXPECT_TRUE(view.Event_DragEnter(item.get()));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(view.DragOverHighlight());
  // Kiosk mode refuses without asking the owner.
  refuse = false;
  kiosk = true;
  EXPECT_TRUE(view.Event_DragEnter(item.get()));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(view.DragOverHighlight());
  // A drop that arrives anyway in kiosk mode hands nothing on.
  QSignalSpy dropped(&view, &cLyricsView::TextDropped);
  view.Event_DropObject(item.get());
  EXPECT_TRUE(dropped.isEmpty());
}

TEST_F(LyricsDrop, DragExitTakesTheHighlightAway) {
  const auto item = Item(QStringLiteral("words"));
  EXPECT_FALSE(view.Event_DragEnter(item.get()));
  EXPECT_TRUE(view.DragOverHighlight());
  view.Event_DragExit();
  EXPECT_FALSE(view.DragOverHighlight());
}

// A file of the text type is read whole and handed on as it stands, over any text of the item.
TEST_F(LyricsDrop, TextFilesAreReadVerbatimAndWinOverText) {
  const QByteArray lrc = "[00:12.00]First line\n[00:15.30]<b>Second</b> line\n";
  const QString path = File(QStringLiteral("song.LRC"), lrc);
  EXPECT_EQ(Drop(*Item(QString(), path)), QStringList{QString::fromUtf8(lrc)});
  EXPECT_EQ(Drop(*Item(QStringLiteral("the item's own text"), path)), QStringList{QString::fromUtf8(lrc)});
}

TEST_F(LyricsDrop, FilesThatGiveNothing) {
  struct Case {
    const char* what;
    QString path;
    int beeps;
  };
  const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const Case cases[] = {
      {"an empty file: only a redraw", File(QStringLiteral("empty.txt"), QByteArray()), 0},
      {"2 MiB: not lyrics, not read", File(QStringLiteral("big.txt"), QByteArray(2 * 1024 * 1024, 'a')), 1},
      // Opening a FIFO would wait for a writer and freeze the window.
      {"a FIFO: never opened", fifo, 1},
      {"a file that went away", dir.filePath(QStringLiteral("gone.txt")), 1},
  };
  for (const Case& c : cases) {
    TestEnvironment::ClearRecordedDialogs();
    EXPECT_EQ(Drop(*Item(QString(), c.path)), QStringList()) << c.what;
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), c.beeps) << c.what;
  }
}

// Other files are not text to write: their path must not become the lyrics.
TEST_F(LyricsDrop, OtherFilesAndFoldersAreRefused) {
  const auto picture = Item(QStringLiteral("/tmp/cover.jpg"), File(QStringLiteral("cover.jpg"), "JFIF"));
  EXPECT_TRUE(view.Event_DragEnter(picture.get()));
  EXPECT_FALSE(view.DragOverHighlight());
  const auto folder = Item(QString(), dir.path());
  EXPECT_TRUE(view.Event_DragEnter(folder.get()));
}

TEST_F(LyricsDrop, FileTextIsDecodedAsUtf8ElseLatin1) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {"UTF-8", "Caf\xc3\xa9 \xe2\x80\xa2", QStringLiteral("Caf\u00e9 \u2022")},
      {"UTF-8 with its mark",
       "\xef\xbb\xbf"
       "Caf\xc3\xa9",
       QStringLiteral("Caf\u00e9")},
      {"Latin-1", "Caf\xe9 d\xe9j\xe0", QStringLiteral("Caf\u00e9 d\u00e9j\u00e0")},
      {"line ends kept", "a\r\nb\rc", QStringLiteral("a\r\nb\rc")},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedText::Decode(c.bytes), c.text) << c.what;
  // Exactly at the limit is still read.
  const QString limit = File(QStringLiteral("limit.txt"), QByteArray(DroppedText::kMaxFileBytes, 'x'));
  ASSERT_TRUE(DroppedText::ReadFile(limit).has_value());
  EXPECT_EQ(DroppedText::ReadFile(limit)->size(), DroppedText::kMaxFileBytes);
}

}  // namespace
