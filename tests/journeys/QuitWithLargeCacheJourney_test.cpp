// A quit the desktop asks for (SIGTERM) while the browser's cache holds many large replies: the
// program ends cleanly, its settings are saved, and the cache file it leaves holds every reply it
// had, in the form every build reads. (How long the quit takes is the bench's to show.)
#include <gtest/gtest.h>

#include <QFileInfo>

#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/ReplyCacheFile.h"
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

TEST(QuitWithLargeCacheJourney, AStopRequestSavesTheSettingsAndEveryCachedReplyAndEnds) {
  VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(false));
  JourneyHarness journey;
  JourneyHarness::Options options;
  options.windowManager = false;
  QString cacheFile;
  options.prepareHome = [&](const QString& home) {
    cacheFile = ReplyCacheFile::PathIn(home);
    // Written as the builds before this one wrote it, stamped now so that the start keeps it all.
    QList<ReplyCacheFile::Entry> entries;
    for (int i = 0; i < kLargeReplies; ++i) entries.append({SearchKey(i), LargeReply(i)});
    ASSERT_TRUE(ReplyCacheFile::Write(cacheFile, entries));
  };
  ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  // The home list asks the player for its playlists and caches the reply: the cache has changed.
  ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("home-list"), [&](const QImage& shot) {
    return BrowserScreen::ListShowsRows(journey, shot);
  })) << "no home list";

  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString() << journey.ProgramState().toStdString();
  EXPECT_TRUE(QFileInfo::exists(journey.SettingsFile()));
  const QMap<QString, QByteArray> entries = ReplyCacheFile::Read(cacheFile);
  EXPECT_TRUE(entries.contains(QStringLiteral("playlist_main"))) << "the cache was not written at quit";
  for (int i = 0; i < kLargeReplies; ++i) {
    EXPECT_TRUE(entries.value(SearchKey(i)) == LargeReply(i)) << SearchKey(i).toStdString();
  }
}

}  // namespace
