// A quit the desktop asks for (SIGTERM) while the browser's cache holds many large replies: the
// program ends cleanly, its settings are saved, and the cache file it leaves holds every reply it
// had, in the form every build reads. (How long the quit takes is the bench's to show.)
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "browser/BrowserCache.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kLargeReplies = 8;

// A typed search's reply that finds every track of a 100,000-track library (about 9 MB).
QByteArray LargeReply(int variant) {
  QByteArray reply;
  for (const char* tag : {"id", "sng", "sub"}) {
    reply += QByteArray("<") + tag + ">";
    for (int i = 0; i < 100000; ++i) {
      if (i) reply += "</>";
      reply += QByteArray(tag) + ' ' + QByteArray::number((i * 7919 + variant * 131) % 100000) + " of the Library";
    }
    reply += QByteArray("</") + tag + ">";
  }
  return reply;
}

QString SearchKey(int i) { return QStringLiteral("search%1").arg(i); }

// The cache file's entries, read as any build reads it: key → reply.
QMap<QString, QByteArray> ReadCacheFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(zlib::zlibUncompressWithHeader(file.readAll()));
  QMap<QString, QByteArray> entries;
  QByteArray record;
  while (list.NextItem("item", record)) {
    KeyList entry;
    entry.BinaryFormat = true;
    entry.AddData(record);
    entries.insert(QString::fromUtf8(entry.GetItem("key")), entry.GetItem("data"));
  }
  return entries;
}

TEST(QuitWithLargeCacheJourney, AStopRequestSavesTheSettingsAndEveryCachedReplyAndEnds) {
  VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(false));
  JourneyHarness journey;
  JourneyHarness::Options options;
  options.windowManager = false;
  QString cacheFile;
  options.prepareHome = [&](const QString& home) {
    const QString folder = QDir(home).filePath(QStringLiteral("cache/com.zavri.varnolite"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    cacheFile = QDir(folder).filePath(QStringLiteral("itunes.dbz"));
    // Written as the builds before this one wrote it, stamped now so that the start keeps it all.
    KeyList outer = KeyList::BinaryWriter();
    for (int i = 0; i < kLargeReplies; ++i) {
      KeyList entry = KeyList::BinaryWriter();
      entry.AddItem("key", SearchKey(i).toUtf8());
      entry.AddItem("data", LargeReply(i));
      entry.AddItem("date", QByteArray::number(BrowserCache::CurrentSeconds()));
      outer.AddItem("item", entry.GetData());
    }
    QFile file(cacheFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(zlib::zlibCompressWithHeader(outer.GetData()));
  };
  ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  // The home list asks the player for its playlists and caches the reply: the cache has changed.
  ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("home-list"), [&](const QImage& shot) {
    return BrowserScreen::ListShowsRows(journey, shot);
  })) << "no home list";

  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString() << journey.ProgramState().toStdString();
  EXPECT_TRUE(QFileInfo::exists(journey.SettingsFile()));
  const QMap<QString, QByteArray> entries = ReadCacheFile(cacheFile);
  EXPECT_TRUE(entries.contains(QStringLiteral("playlist_main"))) << "the cache was not written at quit";
  for (int i = 0; i < kLargeReplies; ++i) {
    EXPECT_TRUE(entries.value(SearchKey(i)) == LargeReply(i)) << SearchKey(i).toStdString();
  }
}

}  // namespace
