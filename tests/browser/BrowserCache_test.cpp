// The browser's reply cache: what is stored, how old it is, and what survives a restart.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "browser/BrowserCache.h"
#include "browser/BrowserCacheFileReader.h"
#include "browser/BrowserListFill.h"
#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "platform/PiecedBytes.h"
#include "platform/ProcessServices.h"
#include "platform/WorkerPools.h"
#include "support/BusyWorkers.h"
#include "support/TestEnvironment.h"

namespace {

constexpr qint64 kNow = 3900000000;  // a count in the 2020s

// A fresh run: nothing in memory, no files, a player that runs and a clock that stands still.
class BrowserCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveFiles();
    BrowserCache::ResetForTest();
    BrowserCache::CurrentSecondsOverride = [this] { return now; };
    previousProbe = ProcessServices::SetPlayerProbeForTest([this] { return playerRunning; });
  }
  void TearDown() override {
    WaitForCompressions();
    BrowserCache::CompressFromBytes = kCompressFromBytes;
    BrowserCache::CompressReply = &zlib::zlibCompressJoinable;
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    BrowserCache::CurrentSecondsOverride = nullptr;
    BrowserCache::ResetForTest();
    RemoveFiles();
  }
  static void RemoveFiles() {
    QFile::remove(BrowserCache::GetBrowserCache());
    QFile::remove(BrowserCache::GetBrowserCacheGZIP());
  }
  // Quit and start again: the cache is saved, forgotten, and read on first use.
  void Restart() {
    BrowserCache::SaveCache();
    BrowserCache::ResetForTest();
  }
  // A stored file holding one record per (key, data, date).
  static QByteArray StoredList(const std::vector<std::array<QByteArray, 3>>& records) {
    KeyList outer;
    outer.BinaryFormat = outer.OptimizeBinaryLengthData = true;
    for (const auto& r : records) {
      KeyList inner;
      inner.BinaryFormat = inner.OptimizeBinaryLengthData = true;
      inner.AddItem("key", r[0]);
      inner.AddItem("data", r[1]);
      inner.AddItem("date", r[2]);
      outer.AddItem("item", inner.GetData());
    }
    return outer.GetData();
  }
  static void WaitForCompressions() {
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return BrowserCache::CompressionsPending() == 0; }, 30000));
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  const qsizetype kCompressFromBytes = BrowserCache::CompressFromBytes;
  qint64 now = kNow;
  bool playerRunning = true;
  ProcessServices::PlayerProbe previousProbe;
};

TEST_F(BrowserCacheTest, StoresNothingWhileThePlayerIsClosed) {
  playerRunning = false;
  BrowserCache::AddCache("art", "<art>A</art>");
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  EXPECT_FALSE(BrowserCache::bCacheChanged);
  EXPECT_EQ(BrowserCache::GetCacheAge("art"), 0);
  EXPECT_EQ(BrowserCache::GetCache("art"), QByteArray());
}

TEST_F(BrowserCacheTest, KeysIgnoreLetterCaseAndAHitRenewsTheStampOnly) {
  BrowserCache::AddCache("plsABC", "reply");
  BrowserCache::SaveCache();  // clears the changed flag
  now += 100;
  EXPECT_EQ(BrowserCache::GetCacheAge("PLSabc"), 100);
  EXPECT_EQ(BrowserCache::GetCache("plsabc"), QByteArray("reply"));
  EXPECT_EQ(BrowserCache::GetCacheAge("plsABC"), 0);
  EXPECT_FALSE(BrowserCache::bCacheChanged);  // a hit alone is not worth a save
  EXPECT_EQ(BrowserCache::CacheKeys(), QStringList{"plsABC"});
}

TEST_F(BrowserCacheTest, StoringAgainMarksChangedWhenDataOrSecondDiffers) {
  BrowserCache::AddCache("k", "one");
  BrowserCache::SaveCache();
  BrowserCache::AddCache("K", "one");  // same data, same second
  EXPECT_FALSE(BrowserCache::bCacheChanged);
  now += 1;
  BrowserCache::AddCache("k", "one");  // same data, a later second
  EXPECT_TRUE(BrowserCache::bCacheChanged);
  BrowserCache::SaveCache();
  BrowserCache::AddCache("k", "two");
  EXPECT_TRUE(BrowserCache::bCacheChanged);
  EXPECT_EQ(BrowserCache::GetCache("k"), QByteArray("two"));
  EXPECT_EQ(BrowserCache::CacheKeys().size(), 1);
}

TEST_F(BrowserCacheTest, ARestartKeepsEntriesInOrderAndDropsThoseWithAClearedAge) {
  BrowserCache::AddCache("playlist_main", "lists");
  BrowserCache::AddCache("art", QByteArray("bytes\0with a nul", 16));
  BrowserCache::AddCache("gone", "x");
  BrowserCache::ClearCacheAge("gone");
  EXPECT_EQ(BrowserCache::GetCacheAge("gone"), double(kNow));
  Restart();
  EXPECT_EQ(BrowserCache::GetCache("art"), QByteArray("bytes\0with a nul", 16));
  EXPECT_EQ(BrowserCache::CacheKeys(), (QStringList{"playlist_main", "art"}));
}

// Seven days to the second, either way: the stamp may lie in the future after the clock went back.
TEST_F(BrowserCacheTest, LoadingKeepsRecordsUpToSevenDaysOldInEitherDirection) {
  const struct {
    qint64 offset;
    bool kept;
  } cases[] = {{-604800, true}, {-604801, false}, {604800, true}, {604801, false}, {0, true}};
  std::vector<std::array<QByteArray, 3>> records;
  for (const auto& c : cases)
    records.push_back({QByteArray::number(c.offset), "d", QByteArray::number(kNow + c.offset)});
  records.push_back({"nodate", "d", ""});
  WriteFile(BrowserCache::GetBrowserCacheGZIP(), zlib::zlibCompressWithHeader(StoredList(records)));
  BrowserCache::LoadCache();
  for (const auto& c : cases) {
    EXPECT_EQ(BrowserCache::CacheKeys().contains(QString::number(c.offset)), c.kept) << c.offset;
  }
  EXPECT_FALSE(BrowserCache::CacheKeys().contains("nodate"));
  EXPECT_FALSE(BrowserCache::bCacheChanged);
}

TEST_F(BrowserCacheTest, PrefersTheCompressedFileAndReadsTheOlderOneOtherwise) {
  WriteFile(BrowserCache::GetBrowserCache(), StoredList({{"old", "from db", QByteArray::number(kNow)}}));
  WriteFile(BrowserCache::GetBrowserCacheGZIP(),
            zlib::zlibCompressWithHeader(StoredList({{"new", "from dbz", QByteArray::number(kNow)}})));
  BrowserCache::LoadCache();
  EXPECT_EQ(BrowserCache::CacheKeys(), QStringList{"new"});

  QFile::remove(BrowserCache::GetBrowserCacheGZIP());
  BrowserCache::ResetForTest();
  EXPECT_EQ(BrowserCache::GetCache("old"), QByteArray("from db"));
  BrowserCache::AddCache("more", "x");
  BrowserCache::SaveCache();
  EXPECT_TRUE(QFile::exists(BrowserCache::GetBrowserCacheGZIP()));
  EXPECT_TRUE(QFile::exists(BrowserCache::GetBrowserCache()));  // neither written nor removed
}

// An empty compressed file holds nothing to lose: it starts an empty cache without a word. A
// lying length header is only a hint: the stream itself is whole. (A file cut short or not
// compressed is damage: see AFileThatIsDamageIsKeptAsideToldAndNotWrittenBack.)
TEST_F(BrowserCacheTest, AnEmptyCompressedFileIsNoFileAndALyingHeaderOnlyAHint) {
  QByteArray lying = zlib::zlibCompressWithHeader(StoredList({{"k", "v", QByteArray::number(kNow)}}));
  for (int i = 0; i < 8; ++i) lying[i] = char(0xFF);  // claims 16 EiB
  TestEnvironment::ClearRecordedDialogs();
  WriteFile(BrowserCache::GetBrowserCacheGZIP(), QByteArray());
  BrowserCache::LoadCache();
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
  BrowserCache::ResetForTest();
  WriteFile(BrowserCache::GetBrowserCacheGZIP(), lying);
  BrowserCache::LoadCache();
  EXPECT_EQ(BrowserCache::CacheKeys(), QStringList{"k"});
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

TEST_F(BrowserCacheTest, ClearingRemovesBothFilesAndAQuitRightAfterWritesNothing) {
  WriteFile(BrowserCache::GetBrowserCache(), StoredList({{"old", "x", QByteArray::number(kNow)}}));
  BrowserCache::AddCache("k", "v");
  BrowserCache::SaveCache();
  BrowserCache::AddCache("k2", "v");
  BrowserCache::ClearCache();
  EXPECT_FALSE(QFile::exists(BrowserCache::GetBrowserCache()));
  EXPECT_FALSE(QFile::exists(BrowserCache::GetBrowserCacheGZIP()));
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  BrowserCache::SaveCache();
  EXPECT_FALSE(QFile::exists(BrowserCache::GetBrowserCacheGZIP()));
}

TEST_F(BrowserCacheTest, AnEmptyCacheThatChangedIsWrittenAsAnEmptyList) {
  BrowserCache::AddCache("k", "v");
  BrowserCache::ClearCacheAge("k");
  Restart();  // the entry is dropped at load
  BrowserCache::LoadCache();
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  BrowserCache::bCacheChanged = true;
  BrowserCache::SaveCache();
  QFile file(BrowserCache::GetBrowserCacheGZIP());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(zlib::zlibUncompressWithHeader(file.readAll()));
  EXPECT_EQ(list.ItemCount(), 0);
}

// A large reply in the shape the player sends: repetitive text, with a nul and non-ASCII bytes.
QByteArray LargeReply(int tracks) {
  QByteArray reply;
  for (int i = 0; i < tracks; ++i) {
    reply += "<sng><n>Track " + QByteArray::number(i) + " \xC3\xA9t\xC3\xA9</n><id>" + QByteArray::number(1000 + i) +
             "</id></sng>";
  }
  reply += QByteArray("\0end", 4);
  return reply;
}

// The long reply of the stored fixture file: over a megabyte, so that it is read back in pieces,
// of rows that repeat so that the file stays small.
QByteArray FixtureLibraryReply() {
  QByteArray reply;
  for (int i = 0; reply.size() < 1200000; ++i) {
    reply += "<sng><n>Track " + QByteArray::number(i % 100) + " \xC3\xA9t\xC3\xA9</n></sng>";
  }
  reply += QByteArray("\0end", 4);
  return reply;
}

// Bytes zlib cannot shrink: held as they are, since their compressed form would be larger.
QByteArray Incompressible(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x);
  }
  return bytes;
}

TEST_F(BrowserCacheTest, LargeRepliesAreHeldCompressedAndReadBackExactly) {
  const QByteArray large = LargeReply(20000), noise = Incompressible(64 * 1024), small = "<sng>one</sng>";
  const struct {
    const char* key;
    QByteArray reply;
  } cases[] = {{"plsLibrary", large}, {"noise", noise}, {"small", small}, {"empty", QByteArray()}};
  for (const auto& c : cases) BrowserCache::AddCache(c.key, c.reply);
  WaitForCompressions();
  EXPECT_LT(BrowserCache::HeldBytes(), large.size() / 4 + noise.size() + small.size());
  for (const auto& c : cases) EXPECT_EQ(BrowserCache::GetCache(c.key), c.reply) << c.key;

  // Read from the file at the next start: held compressed again, and the same bytes.
  Restart();
  BrowserCache::LoadCache();
  WaitForCompressions();
  EXPECT_LT(BrowserCache::HeldBytes(), large.size() / 4 + noise.size() + small.size());
  for (const auto& c : cases) EXPECT_EQ(BrowserCache::GetCache(c.key), c.reply) << c.key;

  // Replaced while its compression runs: the newer reply is the one kept.
  BrowserCache::AddCache("plsLibrary", large);
  BrowserCache::AddCache("PLSlibrary", small);
  WaitForCompressions();
  EXPECT_EQ(BrowserCache::GetCache("plsLibrary"), small);
}

// The file is the one a cache holding the replies as they are writes, whichever form memory has:
// the same key list, in one zlib stream after a length header that states its whole length, as
// every earlier build wrote it and reads it. A held form the file cannot copy is written from the
// reply it holds.
TEST_F(BrowserCacheTest, TheFileWrittenAtQuitHoldsTheRepliesAsTheyAre) {
  const QByteArray large = LargeReply(5000), noise = Incompressible(70000), wide(300, 'w');
  const QByteArray stamp = QByteArray::number(kNow);
  const QByteArray expected = StoredList({{"playlist_main", "lists", stamp},
                                          {"plsLibrary", large, stamp},
                                          {"art", "bytes", stamp},
                                          {"noise", noise, stamp},
                                          {QString::fromUtf8("caf\xC3\xA9 ").repeated(40).toUtf8(), wide, stamp}});
  const struct {
    const char* what;
    qsizetype compressFrom;
    std::function<QByteArray(QByteArrayView)> compressor;
  } cases[] = {
      {"all held compressed", 1, &zlib::zlibCompressJoinable},
      {"large ones held compressed", kCompressFromBytes, &zlib::zlibCompressJoinable},
      {"none held compressed", std::numeric_limits<qsizetype>::max(), &zlib::zlibCompressJoinable},
      {"held in a form the file cannot copy", 1, &zlib::zlibCompressWithHeader},
  };
  for (const auto& c : cases) {
    BrowserCache::CompressFromBytes = c.compressFrom;
    BrowserCache::CompressReply = c.compressor;
    BrowserCache::ResetForTest();
    RemoveFiles();
    BrowserCache::AddCache("playlist_main", "lists");
    BrowserCache::AddCache("plsLibrary", large);
    BrowserCache::AddCache("art", "bytes");
    BrowserCache::AddCache("noise", noise);
    BrowserCache::AddCache(QString::fromUtf8("caf\xC3\xA9 ").repeated(40), wide);
    WaitForCompressions();
    BrowserCache::SaveCache();
    const QByteArray file = ReadFile(BrowserCache::GetBrowserCacheGZIP());
    ASSERT_GE(file.size(), 8) << c.what;
    quint64 stated = 0;
    for (int i = 7; i >= 0; --i) stated = (stated << 8) | static_cast<unsigned char>(file[i]);
    EXPECT_EQ(stated, quint64(expected.size())) << c.what;
    EXPECT_TRUE(zlib::zlibUncompressWithHeader(file) == expected) << c.what;
  }
}

// A compressed form that cannot be read back loses that reply only: it reads as never stored, and
// the next save leaves it out. One damaged piece loses the whole of a reply held in pieces.
TEST_F(BrowserCacheTest, AReplyWhoseCompressedFormIsDamagedReadsAsMissing) {
  BrowserCache::CompressReply = [](QByteArrayView data) {
    if (!data.contains("#broken#")) return zlib::zlibCompressJoinable(data);
    QByteArray packed = zlib::zlibCompressWithHeader(data);
    packed.truncate(packed.size() / 2);
    return packed;
  };
  const QByteArray large = LargeReply(5000) + "#broken#";
  const PiecedBytes pieced(std::vector<QByteArray>{LargeReply(3000), "#broken#" + LargeReply(3000), LargeReply(3000)});
  BrowserCache::AddCache("plsLibrary", large);
  BrowserCache::AddCache("plsPieced", pieced);
  BrowserCache::AddCache("plsPiecedNeverRead", pieced);
  BrowserCache::AddCache("art", "bytes");
  WaitForCompressions();
  ASSERT_LT(BrowserCache::HeldBytes(), large.size());  // the damaged forms are what is held
  EXPECT_EQ(BrowserCache::GetCache("plsLibrary"), QByteArray());
  EXPECT_EQ(BrowserCache::GetCacheAge("plsLibrary"), 0);
  const std::optional<std::vector<QByteArray>> forms = BrowserCache::GetCompressedPieces("plsPieced");
  ASSERT_TRUE(forms);
  EXPECT_EQ(forms->size(), 3u);
  EXPECT_TRUE(BrowserCache::UncompressedPieces(*forms).isEmpty());
  EXPECT_TRUE(BrowserCache::GetCachePieces("plsPieced").isEmpty());
  EXPECT_EQ(BrowserCache::CacheKeys(), (QStringList{"plsPiecedNeverRead", "art"}));
  EXPECT_EQ(BrowserCache::GetCache("art"), QByteArray("bytes"));
  Restart();
  BrowserCache::LoadCache();
  EXPECT_EQ(BrowserCache::CacheKeys(), QStringList{"art"});
  EXPECT_EQ(BrowserCache::GetCache("art"), QByteArray("bytes"));
}

// A long reply as it crosses from the player, in pieces: held, compressed, written at quit and
// read at the next start without ever being joined, and the file is the one a cache holding the
// reply whole writes (so the builds before this one read it). Small callers still read it whole.
TEST_F(BrowserCacheTest, AReplyInPiecesRoundTripsThroughMemoryCompressionAndTheFile) {
  const QByteArray whole = LargeReply(60000);  // some 3 MB: more than one piece once read back
  std::vector<QByteArray> parts;
  for (qsizetype at = 0; at < whole.size(); at += 300000) parts.push_back(whole.mid(at, 300000));
  const PiecedBytes pieced(parts);
  const QByteArray stamp = QByteArray::number(kNow);
  const QByteArray expectedList = StoredList({{"small", "<sng>one</sng>", stamp}, {"plsLibrary", whole, stamp}});
  for (const bool heldCompressed : {true, false}) {
    SCOPED_TRACE(heldCompressed ? "held compressed" : "held as it is");
    BrowserCache::CompressFromBytes = heldCompressed ? kCompressFromBytes : std::numeric_limits<qsizetype>::max();
    BrowserCache::ResetForTest();
    RemoveFiles();
    BrowserCache::AddCache("small", "<sng>one</sng>");
    BrowserCache::AddCache("plsLibrary", pieced);
    WaitForCompressions();
    if (heldCompressed) {
      EXPECT_LT(BrowserCache::HeldBytes(), whole.size() / 4);
      const std::optional<std::vector<QByteArray>> forms = BrowserCache::GetCompressedPieces("plsLibrary");
      ASSERT_TRUE(forms);
      EXPECT_EQ(forms->size(), parts.size());
      EXPECT_TRUE(BrowserCache::UncompressedPieces(*forms) == pieced);
      const std::optional<QByteArray> joinedForm = BrowserCache::GetCompressed("plsLibrary");
      ASSERT_TRUE(joinedForm);
      EXPECT_TRUE(BrowserCache::Uncompressed(*joinedForm) == whole);
    } else {
      EXPECT_FALSE(BrowserCache::GetCompressedPieces("plsLibrary"));
    }
    const PiecedBytes held = BrowserCache::GetCachePieces("plsLibrary");
    EXPECT_TRUE(held == pieced);
    EXPECT_EQ(held.Pieces().size(), parts.size());
    EXPECT_TRUE(BrowserCache::GetCache("plsLibrary") == whole);

    Restart();
    EXPECT_TRUE(zlib::zlibUncompressWithHeader(ReadFile(BrowserCache::GetBrowserCacheGZIP())) == expectedList);
    const PiecedBytes read = BrowserCache::GetCachePieces("plsLibrary");
    EXPECT_TRUE(read == pieced);
    EXPECT_GT(read.Pieces().size(), 1u);
    for (const QByteArray& piece : read.Pieces()) EXPECT_LE(piece.size(), 1024 * 1024);
    EXPECT_EQ(BrowserCache::CacheKeys(), (QStringList{"small", "plsLibrary"}));
    EXPECT_EQ(BrowserCache::GetCache("small"), QByteArray("<sng>one</sng>"));
  }
}

// The file the build before this one wrote at a quit (a small list, a long reply it held
// compressed, a key that is not ASCII) reads as it did, the long reply in pieces; and the file this
// build writes of the same cache holds the same list, which is all that build reads of it.
TEST_F(BrowserCacheTest, TheFileOfTheBuildBeforeReadsAndTheFileWrittenNowHoldsTheSameList) {
  const QByteArray stored = ReadFile(TestEnvironment::FixturePath("browsercache/itunes.dbz"));
  ASSERT_FALSE(stored.isEmpty());
  WriteFile(BrowserCache::GetBrowserCacheGZIP(), stored);
  const QStringList keys{"playlist_main", "plsLibrary", QString::fromUtf8("caf\xC3\xA9")};
  const QList<QByteArray> replies{"<pls>Library</pls>", FixtureLibraryReply(), QByteArray("bytes\0with a nul", 16)};
  BrowserCache::LoadCache();
  EXPECT_EQ(BrowserCache::CacheKeys(), keys);
  EXPECT_EQ(BrowserCache::CacheDates(), QList<QByteArray>(3, QByteArray::number(kNow)));
  const PiecedBytes library = BrowserCache::GetCachePieces("plsLibrary");
  EXPECT_GT(library.Pieces().size(), 1u);
  for (const QByteArray& piece : library.Pieces()) EXPECT_LE(piece.size(), 1024 * 1024);
  for (int i = 0; i < int(keys.size()); ++i) EXPECT_TRUE(BrowserCache::GetCache(keys[i]) == replies[i]) << i;

  WaitForCompressions();
  BrowserCache::bCacheChanged = true;
  BrowserCache::SaveCache();
  EXPECT_TRUE(zlib::zlibUncompressWithHeader(ReadFile(BrowserCache::GetBrowserCacheGZIP())) ==
              zlib::zlibUncompressWithHeader(stored));
}

// Files as the builds before this one wrote them read as they always did, a long reply coming in
// pieces: the usual ".dbz" form and the older uncompressed file. Records of other keys are passed
// over, a key is found whatever its letter case, and a record that repeats a key keeps its first.
TEST_F(BrowserCacheTest, FilesTheBuildsBeforeWroteReadAsTheyDid) {
  const QByteArray longReply = LargeReply(60000), stamp = QByteArray::number(kNow);
  KeyList odd = KeyList::BinaryWriter();
  odd.AddItem("KEY", "odd");
  odd.AddItem("other", "passed over");
  odd.AddItem("Data", "first");
  odd.AddItem("data", "second");
  odd.AddItem("DATE", stamp);
  odd.AddItem("key", "not this one");
  KeyList outerOdd = KeyList::BinaryWriter();
  outerOdd.AddItem("note", "passed over");
  outerOdd.AddItem("ITEM", odd.GetData());
  const QByteArray oddList = outerOdd.GetData();
  const QByteArray list = StoredList({{"plsLibrary", longReply, stamp}, {"art", "bytes", stamp}});
  const struct {
    const char* what;
    bool older;
    QByteArray file;
    QStringList keys;
  } cases[] = {
      {"the usual form", false, zlib::zlibCompressWithHeader(list), {"plsLibrary", "art"}},
      {"the older uncompressed file", true, list, {"plsLibrary", "art"}},
      {"odd records", false, zlib::zlibCompressWithHeader(oddList), {"odd"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserCache::ResetForTest();
    RemoveFiles();
    WriteFile(c.older ? BrowserCache::GetBrowserCache() : BrowserCache::GetBrowserCacheGZIP(), c.file);
    BrowserCache::LoadCache();
    EXPECT_EQ(BrowserCache::CacheKeys(), c.keys);
    EXPECT_EQ(BrowserCache::CacheDates(), QList<QByteArray>(c.keys.size(), stamp));
    if (c.keys.contains("plsLibrary")) {
      const PiecedBytes read = BrowserCache::GetCachePieces("plsLibrary");
      EXPECT_TRUE(read.Joined() == longReply);
      for (const QByteArray& piece : read.Pieces()) EXPECT_LE(piece.size(), 1024 * 1024);
      EXPECT_EQ(BrowserCache::GetCache("art"), QByteArray("bytes"));
    } else {
      EXPECT_EQ(BrowserCache::GetCache("odd"), QByteArray("first"));
    }
  }
}

// The file written at quit, read at the next start ahead of its first use: the same keys, stamps
// and whole replies as a reading at first use, aged when they are taken in. A reading that has
// ended holds what the file held then; a first use that comes before the reading could begin
// (every worker busy) does not wait for a worker.
TEST_F(BrowserCacheTest, AReadingStartedEarlyGivesTheCacheTheFileHeld) {
  const QByteArray large = LargeReply(20000), noise = Incompressible(64 * 1024);
  const QByteArray withNul("bytes\0with a nul", 16);
  const QString accented = QString::fromUtf8("caf\xC3\xA9");
  BrowserCache::AddCache("old", "a week and a second old at the next start");
  now += 100;
  BrowserCache::AddCache("plsLibrary", large);
  BrowserCache::AddCache(accented, noise);
  BrowserCache::AddCache("empty", QByteArray());
  now += 1;
  BrowserCache::AddCache("art", withNul);
  WaitForCompressions();
  Restart();
  const QByteArray file = ReadFile(BrowserCache::GetBrowserCacheGZIP());
  now = kNow + 604801;
  const QStringList keys{"plsLibrary", accented, "empty", "art"};
  const QList<QByteArray> dates{QByteArray::number(kNow + 100), QByteArray::number(kNow + 100),
                                QByteArray::number(kNow + 100), QByteArray::number(kNow + 101)};
  const QList<QByteArray> replies{large, noise, QByteArray(), withNul};

  const struct {
    const char* how;
    bool early;
    bool workersBusy;
  } cases[] = {
      {"read at first use", false, false},
      {"read early, ended before the first use", true, false},
      {"first use before the early reading could begin", true, true},
  };
  for (const auto& c : cases) {
    BrowserCache::ResetForTest();
    WriteFile(BrowserCache::GetBrowserCacheGZIP(), file);
    {
      std::optional<BusyWorkers> busy;
      if (c.workersBusy) busy.emplace();
      if (c.early) BrowserCache::StartLoading();
      if (c.early && !c.workersBusy) {
        ASSERT_TRUE(TestEnvironment::WaitUntil([] { return BrowserCache::bDidLoad; })) << c.how;
        WriteFile(BrowserCache::GetBrowserCacheGZIP(), "written over after the reading");
      }
      EXPECT_EQ(BrowserCache::GetCacheAge("plsLibrary"), 604701) << c.how;
    }
    EXPECT_EQ(BrowserCache::CacheKeys(), keys) << c.how;
    EXPECT_EQ(BrowserCache::CacheDates(), dates) << c.how;
    for (int i = 0; i < int(keys.size()); ++i) EXPECT_TRUE(BrowserCache::GetCache(keys[i]) == replies[i]) << c.how;
    EXPECT_FALSE(BrowserCache::bCacheChanged) << c.how;
    WaitForCompressions();
    EXPECT_LT(BrowserCache::HeldBytes(), large.size() / 4 + noise.size() + 100) << c.how;
  }
}

// A file of a form the reader does not know, read ahead of its first use, is handled as one read
// at first use: nothing that cannot be read is taken, the user is told of the form, and the file
// stays as it is until a save writes the cache over it.
TEST_F(BrowserCacheTest, ADamagedFileReadEarlyIsHandledAsAtFirstUse) {
  const QByteArray stamp = QByteArray::number(kNow);
  KeyList withUnknownRecord = KeyList::BinaryWriter();
  withUnknownRecord.AddItem("item", QByteArray("\x07not a list"));
  KeyList good = KeyList::BinaryWriter();
  good.AddItem("key", "good");
  good.AddItem("data", "v");
  good.AddItem("date", stamp);
  withUnknownRecord.AddItem("item", good.GetData());
  const QString unknownForm = QStringLiteral("Critical err: Input Format unknown: ");
  const struct {
    const char* what;
    bool older;  // the uncompressed file of older builds
    QByteArray bytes;
    QStringList keys;
    QStringList messages;
  } cases[] = {
      {"empty", false, QByteArray(), {}, {}},
      {"an older file of unknown form", true, "<html>not a list</html>", {}, {unknownForm + "60"}},
      {"a record of unknown form",
       false,
       zlib::zlibCompressWithHeader(withUnknownRecord.GetData()),
       {"good"},
       {unknownForm + "7"}},
  };
  for (const auto& c : cases) {
    for (const bool early : {false, true}) {
      const QString what = QStringLiteral("%1, %2").arg(c.what, early ? "read early" : "read at first use");
      BrowserCache::ResetForTest();
      RemoveFiles();
      const QString path = c.older ? BrowserCache::GetBrowserCache() : BrowserCache::GetBrowserCacheGZIP();
      WriteFile(path, c.bytes);
      TestEnvironment::ClearRecordedDialogs();
      if (early) {
        BrowserCache::StartLoading();
        ASSERT_TRUE(TestEnvironment::WaitUntil([] { return BrowserCache::bDidLoad; })) << what.toStdString();
      }
      BrowserCache::LoadCache();
      EXPECT_EQ(BrowserCache::CacheKeys(), c.keys) << what.toStdString();
      EXPECT_EQ(TestEnvironment::RecordedMessages(), c.messages) << what.toStdString();
      EXPECT_TRUE(ReadFile(path) == c.bytes) << what.toStdString();
    }
  }
}

// The cache folder's copies of damaged files, by name.
QStringList DamagedCopies() {
  const QDir folder = QFileInfo(BrowserCache::GetBrowserCacheGZIP()).dir();
  return folder.entryList({QStringLiteral("itunes.db*.damaged-*")}, QDir::Files, QDir::Name);
}

void RemoveDamagedCopies() {
  const QDir folder = QFileInfo(BrowserCache::GetBrowserCacheGZIP()).dir();
  for (const QString& name : DamagedCopies()) QFile::remove(folder.filePath(name));
}

// A list whose one item declares a key of `keyLength` bytes and holds none of it: the head alone
// tells what the whole would take.
QByteArray ListWithALongKeyHead(qsizetype keyLength) {
  constexpr int kWidth = 4;
  QByteArray item(1, char(kWidth));
  KeyList::AppendRecordHead(item, "key", keyLength, kWidth);
  item.append("only the start of it");
  QByteArray list(1, char(kWidth));
  KeyList::AppendRecordHead(list, "item", item.size() - 20 + keyLength, kWidth);
  list.append(item);
  return list;
}

// `count` records of a key of `keyBytes` letters, an empty reply and the stamp.
QByteArray ManyKeys(int count, qsizetype keyBytes, const QByteArray& stamp) {
  KeyList list = KeyList::BinaryWriter();
  for (int i = 0; i < count; ++i) {
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("key", QByteArray::number(i).rightJustified(keyBytes, 'k'));
    item.AddItem("data", QByteArray());
    item.AddItem("date", stamp);
    list.AddItem("item", item.GetData());
  }
  return list.GetData();
}

// A file that is damage (past what the cache may hold: too many records, a key or a date too long,
// too many keys together, too much in all; or cut short, or not compressed) is kept beside
// itself under its dated name and goes (so that no start reads it again), nothing of it is taken
// in, the user is told once, and a quit writes none of it back; the cache works on as an empty one.
// A file at the bounds reads as usual. Small bounds stand for the real ones, whose cases of the
// same shape a head alone shows.
TEST_F(BrowserCacheTest, AFileThatIsDamageIsKeptAsideToldAndNotWrittenBack) {
  const QByteArray stamp = QByteArray::number(kNow);
  BrowserCacheFileReader::Limits small;
  small.keyBytes = 8;
  small.keyBytesInAll = 60;
  small.stampBytes = 10;
  small.records = 30;
  small.keptBytes = 200;
  small.unfoldedBytes = 1000;
  const QByteArray reply(100, 'r');
  const QByteArray withinTheBounds =
      StoredList({{"8 bytes!", reply.left(60), stamp}, {"k2", reply.left(50), stamp}, {"k3", "v", stamp}});
  // As the file holds it: the older file is the list, the usual one the list compressed.
  enum class Form { AsWritten, CutInHalf, NotCompressed };
  const struct {
    const char* what;
    BrowserCacheFileReader::Limits limits;
    QByteArray list;
    QString bound;  // in the message; empty: the file reads as usual
    Form form = Form::AsWritten;
  } cases[] = {
      {"within every bound", small, withinTheBounds, {}},
      {"a record too many", small, ManyKeys(31, 1, ""), "more than 30 records"},
      {"a record of another kind too many", small,
       [&] {
         KeyList list = KeyList::BinaryWriter();
         for (int i = 0; i < 31; ++i) list.AddItem("note", "passed over");
         return list.GetData();
       }(),
       "more than 30 records"},
      {"a key too long", small, StoredList({{"k1", "v", stamp}, {"9 bytes!!", "v", stamp}}), "key is longer than 8"},
      {"a date too long", small, StoredList({{"k1", "v", stamp + "0"}}), "date is longer than 10"},
      {"too much in all", small, StoredList({{"k1", reply, stamp}, {"k2", reply, stamp}}), "more than 200"},
      // Each key, each record and the list within their bounds: the keys together are too many.
      {"keys of the longest, too many together", small, ManyKeys(12, 8, stamp), "keys hold more than 60"},
      {"a list that unfolds too far", small,
       [&] {
         KeyList list = KeyList::BinaryWriter();
         for (int i = 0; i < 5; ++i) list.AddItem("note", reply + reply);
         return list.GetData();
       }(),
       "unfolds to more than 1000"},
      {"cut in half", small, withinTheBounds, "cut short", Form::CutInHalf},
      {"not compressed", small, "garbage that is not zlib at all", "cut short", Form::NotCompressed},
      // The file of 1,900 keys of 1 MiB each stops at its first key.
      {"a key of 1 MiB", {}, ListWithALongKeyHead(qsizetype(1) << 20), "key is longer than 128.00 KiB"},
      {"a key of 512 MiB", {}, ListWithALongKeyHead(qsizetype(512) << 20), "key is longer than 128.00 KiB"},
  };
  for (const auto& c : cases) {
    for (const bool older : {false, true}) {
      if (older && c.form == Form::NotCompressed) continue;
      for (const bool early : {false, true}) {
        const std::string what = std::string(c.what) + (older ? ", the older file" : ", compressed") +
                                 (early ? ", read early" : ", read at first use");
        SCOPED_TRACE(what);
        BrowserCache::ResetForTest();
        RemoveFiles();
        RemoveDamagedCopies();
        TestEnvironment::ClearRecordedDialogs();
        BrowserCache::FileLimits = c.limits;
        const QString path = older ? BrowserCache::GetBrowserCache() : BrowserCache::GetBrowserCacheGZIP();
        QByteArray bytes = older || c.form == Form::NotCompressed ? c.list : zlib::zlibCompressWithHeader(c.list);
        if (c.form == Form::CutInHalf) bytes.truncate(bytes.size() / 2);
        WriteFile(path, bytes);
        if (early) {
          BrowserCache::StartLoading();
          ASSERT_TRUE(TestEnvironment::WaitUntil([] { return BrowserCache::bDidLoad; }));
        }
        BrowserCache::LoadCache();
        if (c.bound.isEmpty()) {
          EXPECT_EQ(BrowserCache::CacheKeys(), (QStringList{"8 bytes!", "k2", "k3"}));
          EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
          EXPECT_TRUE(DamagedCopies().isEmpty());
          continue;
        }
        EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
        const QStringList copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(copies[0].startsWith(QFileInfo(path).fileName() + ".damaged-"));
        const QString copy = QFileInfo(path).dir().filePath(copies[0]);
        EXPECT_TRUE(ReadFile(copy) == bytes);
        EXPECT_FALSE(QFile::exists(path));
        const QStringList messages = TestEnvironment::RecordedMessages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(c.bound)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(copy)) << messages[0].toStdString();

        // The cache works on; what a quit writes is this run's entries alone.
        BrowserCache::AddCache("new", "n");
        EXPECT_EQ(BrowserCache::GetCache("new"), QByteArray("n"));
        Restart();
        BrowserCache::LoadCache();
        EXPECT_EQ(BrowserCache::CacheKeys(), QStringList{"new"});
        EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);
      }
    }
  }
  RemoveDamagedCopies();
}

// What the cache writes, its next start reads: the writer counts its entries with the reader's own
// bounds and leaves out what would take the file past one, the least recently used first. A cache
// that meets a bound exactly is written and read back whole; beyond it the entries left out are
// asked of the player again, and the file is never called damaged. Before, a list of 900 MB was
// written whole, and the next start refused the file and said so.
TEST_F(BrowserCacheTest, TheFileWrittenIsOneItsReaderTakesWhateverTheCacheHolds) {
  BrowserCacheFileReader::Limits small;
  small.keyBytes = 8;
  small.keyBytesInAll = 20;
  small.records = 3;
  small.keptBytes = 200;  // each entry keeps its key, its reply and a stamp of 10 digits
  struct Entry {
    const char* key;
    qsizetype replyBytes;
  };
  const struct {
    const char* what;
    std::vector<Entry> entries;  // stored oldest first
    QStringList read;
  } cases[] = {
      {"at the bound on what is kept", {{"k1", 100}, {"k2", 76}}, {"k1", "k2"}},
      {"a byte past it", {{"k1", 100}, {"k2", 77}}, {"k2"}},
      {"one entry past it alone", {{"k1", 10}, {"k2", 300}, {"k3", 10}}, {"k1", "k3"}},
      {"as many records as the bound", {{"k1", 1}, {"k2", 1}, {"k3", 1}}, {"k1", "k2", "k3"}},
      {"a record too many", {{"k1", 1}, {"k2", 1}, {"k3", 1}, {"k4", 1}}, {"k2", "k3", "k4"}},
      {"a key too long", {{"k1", 1}, {"9 bytes!!", 1}, {"k3", 1}}, {"k1", "k3"}},
      {"keys too many together", {{"8 bytes1", 1}, {"8 bytes2", 1}, {"8 bytes3", 1}}, {"8 bytes2", "8 bytes3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserCache::ResetForTest();
    RemoveFiles();
    TestEnvironment::ClearRecordedDialogs();
    for (size_t i = 0; i < c.entries.size(); ++i) {
      now = kNow - qint64(c.entries.size() - i);
      BrowserCache::AddCache(c.entries[i].key, QByteArray(c.entries[i].replyBytes, 'r'));
    }
    now = kNow;
    BrowserCache::FileLimits = small;
    Restart();
    BrowserCache::FileLimits = small;
    BrowserCache::LoadCache();
    EXPECT_EQ(BrowserCache::CacheKeys(), c.read);
    EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty())
        << TestEnvironment::RecordedMessages().join(' ').toStdString();
    EXPECT_TRUE(DamagedCopies().isEmpty());
    for (const Entry& e : c.entries) {
      if (c.read.contains(e.key)) {
        EXPECT_EQ(BrowserCache::GetCache(e.key), QByteArray(e.replyBytes, 'r')) << e.key;
      }
    }
  }
  RemoveDamagedCopies();
}

// The quit stops the compressions still running: each ends before its next piece, and the file
// takes the reply as memory holds it, whole, so the end of the program waits for no compression.
// Before, a list of hundreds of megabytes went on being compressed after the window had gone.
TEST_F(BrowserCacheTest, AQuitStopsTheCompressionsStillRunningAndKeepsTheirReplies) {
  std::atomic<int> compressions{0};
  std::atomic<bool> go{false};
  BrowserCache::CompressReply = [&](QByteArrayView piece) {
    ++compressions;
    while (!go) QThread::yieldCurrentThread();
    return zlib::zlibCompressJoinable(piece);
  };
  std::vector<QByteArray> pieces;
  for (char c = 'a'; c < 'i'; ++c) pieces.push_back(QByteArray(64 * 1024, c));
  const PiecedBytes reply(pieces);
  BrowserCache::AddCache("plsL", reply);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return compressions.load() == 1; }));
  BrowserCache::SaveCache();  // the quit
  go = true;
  WaitForCompressions();
  EXPECT_EQ(compressions.load(), 1) << "the compression went on after the quit";
  BrowserCache::CompressReply = &zlib::zlibCompressJoinable;
  BrowserCache::ResetForTest();
  EXPECT_TRUE(BrowserCache::GetCachePieces("plsL").Joined() == reply.Joined());
}

// A quit while the start's reading goes on stops it rather than wait for it (the reading is told
// between two pieces of the file): nothing of it is taken in, the file stays as it was, and the
// next start reads it whole.
TEST_F(BrowserCacheTest, AQuitDuringTheStartsReadingStopsItAndLeavesTheFile) {
  const QByteArray stamp = QByteArray::number(kNow);
  // Some 24 MB unfolded, some tens of kilobytes on disk: many pieces to read.
  const QByteArray file = zlib::zlibCompressWithHeader(StoredList({{"a", QByteArray(8 << 20, 'a'), stamp},
                                                                   {"b", QByteArray(8 << 20, 'b'), stamp},
                                                                   {"c", QByteArray(8 << 20, 'c'), stamp}}));
  WriteFile(BrowserCache::GetBrowserCacheGZIP(), file);
  TestEnvironment::ClearRecordedDialogs();
  BrowserCache::StartLoading();
  BrowserCache::SaveCache();  // the quit
  EXPECT_FALSE(BrowserCache::Reading());
  WorkerPools::WaitForDone();
  QCoreApplication::processEvents();
  EXPECT_FALSE(BrowserCache::bDidLoad);
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  EXPECT_TRUE(ReadFile(BrowserCache::GetBrowserCacheGZIP()) == file);
  EXPECT_TRUE(DamagedCopies().isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());

  BrowserCache::ResetForTest();
  BrowserCache::LoadCache();
  EXPECT_EQ(BrowserCache::CacheKeys(), (QStringList{"a", "b", "c"}));
}

// The reader told to stop gives nothing and judges nothing, whatever the file holds.
TEST(BrowserCacheFileReader, AReadingToldToStopGivesNothingAndJudgesNothing) {
  const QTemporaryDir folder;
  const QString good = folder.filePath("good.dbz"), cut = folder.filePath("cut.dbz");
  KeyList item = KeyList::BinaryWriter();
  item.AddItem("key", "k");
  item.AddItem("data", "v");
  item.AddItem("date", "1");
  KeyList list = KeyList::BinaryWriter();
  list.AddItem("item", item.GetData());
  const QByteArray form = zlib::zlibCompressWithHeader(list.GetData());
  for (const auto& [path, bytes] : {std::pair{good, form}, std::pair{cut, form.left(form.size() / 2)}}) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  const std::atomic<bool> stop{true};
  for (const QString& path : {good, cut}) {
    const BrowserCacheFileReader::Contents read = BrowserCacheFileReader::Read(path, QString(), {}, &stop);
    EXPECT_TRUE(read.stopped) << path.toStdString();
    EXPECT_TRUE(read.records.empty());
    EXPECT_TRUE(read.damage.isEmpty());
  }
  const std::atomic<bool> go{false};
  EXPECT_EQ(BrowserCacheFileReader::Read(good, QString(), {}, &go).records.size(), 1u);
  EXPECT_EQ(BrowserCacheFileReader::Read(cut, QString(), {}, &go).damage, QStringLiteral("it is cut short or damaged"));
}

// Clearing the cache after its file was read early, before the window's thread took the reading
// in: what the reading found is not taken in, then or later.
TEST_F(BrowserCacheTest, ClearingDuringAnEarlyReadingLeavesTheCacheEmpty) {
  WriteFile(BrowserCache::GetBrowserCacheGZIP(),
            zlib::zlibCompressWithHeader(StoredList({{"k", "v", QByteArray::number(kNow)}})));
  BrowserCache::StartLoading();
  WorkerPools::WaitForDone();  // the reading has ended; no event has told of it
  BrowserCache::ClearCache();
  QCoreApplication::processEvents();
  EXPECT_TRUE(BrowserCache::CacheKeys().isEmpty());
  EXPECT_EQ(BrowserCache::GetCache("k"), QByteArray());
  EXPECT_FALSE(QFile::exists(BrowserCache::GetBrowserCacheGZIP()));
}

QCoro::Task<> StoreCached(QString key, std::optional<QByteArray>* out) {
  const PiecedBytes reply = co_await BrowserListFill::Cached(key);
  *out = reply.Joined();
}

// What a loader reads from the cache: a large reply uncompressed on a worker thread (at once inside
// a SynchronousScope), the same bytes GetCache gives; a damaged one reads as absent either way.
TEST_F(BrowserCacheTest, ALoaderReadsALargeCachedReplyWithoutBlockingTheWindow) {
  const QByteArray large = LargeReply(20000);
  BrowserCache::AddCache("plsLibrary", large);
  BrowserCache::AddCache("small", "<sng>one</sng>");
  WaitForCompressions();
  ASSERT_TRUE(BrowserCache::GetCompressed("plsLibrary"));
  now += 50;
  std::optional<QByteArray> read;
  std::optional<QCoro::Task<>> reading;
  {
    // With every worker busy the reply cannot have been read by one before the loader looks: if it
    // is there now, the window's thread read it.
    const BusyWorkers busy;
    reading.emplace(StoreCached("plsLibrary", &read));
    EXPECT_FALSE(read) << "read on the window's thread";
  }
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return read.has_value(); }, 30000));
  EXPECT_EQ(*read, large);
  EXPECT_EQ(BrowserCache::GetCacheAge("plsLibrary"), 0);  // a hit like any other
  {
    BrowserListFill::SynchronousScope synchronous;
    for (const char* key : {"plsLibrary", "small", "absent"}) {
      read.reset();
      QCoro::Task<> atOnce = StoreCached(key, &read);
      ASSERT_TRUE(read) << key;
      EXPECT_EQ(*read, BrowserCache::GetCache(key)) << key;
    }
  }

  WaitForCompressions();
  BrowserCache::CompressReply = [](QByteArrayView data) {
    QByteArray packed = zlib::zlibCompressWithHeader(data);
    packed.truncate(packed.size() / 2);
    return packed;
  };
  BrowserCache::AddCache("damaged", large);
  WaitForCompressions();
  read.reset();
  QCoro::Task<> damaged = StoreCached("damaged", &read);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return read.has_value(); }, 30000));
  EXPECT_EQ(*read, QByteArray());
  EXPECT_FALSE(BrowserCache::CacheKeys().contains("damaged"));
}

}  // namespace
