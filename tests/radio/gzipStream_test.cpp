// The gzip stream over files made here: typed reads and writes in their byte forms, short reads,
// the end of the data, and a stream whose file did not open.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "radio/gzipStream.h"
#include "support/FixtureHttpServer.h"

namespace {

// Each test gets its own folder. Make compresses without gzipStream, so reads are checked against
// data the class did not write itself, while Written reads back through the class.
class GzipStreamTest : public ::testing::Test {
 protected:
  QString Path(const QString& name = QStringLiteral("data.gz")) const { return folder.filePath(name); }
  // A gzip file holding exactly `bytes` uncompressed.
  QString Make(const QByteArray& bytes, const QString& name = QStringLiteral("data.gz")) const {
    // The file is closed when this function returns, so its bytes are on disk before the caller
    // opens the path.
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FixtureHttpServer::Gzip(bytes));
    return Path(name);
  }
  // What a stream wrote, uncompressed.
  QByteArray Written(const QString& path) const {
    gzipStream in(path, false);
    // One read of at most 1,048,576 bytes; longer content would come back cut.
    return in.Read(1 << 20);
  }
  QTemporaryDir folder;
};

TEST_F(GzipStreamTest, TypedReadsAreLittleEndianAndAShortTailFillsTheLowBytes) {
  // The length 9 is given because the data holds zero bytes. It splits into 4 + 1 + 2 bytes, which
  // gives position 7, and a tail of 2.
  gzipStream in(Make(QByteArray("\x34\x12\x00\x00\x02\xff\xfe\x34\x12", 9)), false);
  ASSERT_TRUE(in.IsOpen());
  EXPECT_EQ(in.ReadInt32(), 0x1234);
  EXPECT_TRUE(in.ReadBoolean());            // 0x02
  EXPECT_EQ(in.ReadInt16(), qint16(-257));  // ff fe
  EXPECT_EQ(in.Position(), 7);
  EXPECT_FALSE(in.IsEOF());
  // The two missing high bytes count as zero, so 34 12 gives 0x1234 again.
  EXPECT_EQ(in.ReadInt32(), 0x1234);  // only 34 12 remain
  EXPECT_TRUE(in.IsEOF());
  EXPECT_EQ(in.ReadUInt64(), 0u);
  EXPECT_EQ(in.Read(10), QByteArray());
  // Running out of data is not an error: values read as zero and the code stays 0.
  EXPECT_EQ(in.LastErrorCode(), 0);
}

TEST_F(GzipStreamTest, WritesGiveTheirByteForms) {
  {
    // The block closes the stream before the file is read, since zlib finishes the gzip data only
    // on closing.
    gzipStream out(Path(), false);  // a file that does not exist opens for writing
    ASSERT_TRUE(out.IsOpen());
    out.WriteInt32(1);
    out.WriteBoolean(true);
    out.WriteDouble(1.5);
    // The length takes one byte, so 300 characters are cut to 255. The empty string below still
    // writes its zero length, while the empty Write adds nothing.
    out.WritePString(QByteArray(300, 'a'));
    out.WritePString(QByteArray());
    out.Write(QByteArray());
  }
  QByteArray expected("\x01\x00\x00\x00\x01", 5);
  // 1.5 is 0x3FF8000000000000, stored with its lowest byte first.
  expected += QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8);
  expected += char(255) + QByteArray(255, 'a') + QByteArray(1, '\0');
  EXPECT_EQ(Written(Path()), expected);

  gzipStream in(Path(), false);
  EXPECT_EQ(in.ReadInt32(), 1);
  EXPECT_TRUE(in.ReadBoolean());
  EXPECT_EQ(in.ReadDouble(), 1.5);
  EXPECT_EQ(in.ReadPString(), QByteArray(255, 'a'));
  EXPECT_EQ(in.ReadPString(), QByteArray());
}

TEST_F(GzipStreamTest, ReadsNearTheEnd) {
  gzipStream in(Make(QByteArray("\x05"
                                "abc",
                                4)),
                false);
  // Neither a zero nor a negative count moves the position: the length byte 5 is still there for
  // ReadPString.
  EXPECT_EQ(in.Read(0), QByteArray());
  EXPECT_EQ(in.Read(-3), QByteArray());
  EXPECT_EQ(in.ReadPString(), QByteArray("abc"));  // says 5, 3 remain
  EXPECT_TRUE(in.IsEOF());

  gzipStream chunks(Make(QByteArray("0123456789"), QStringLiteral("chunks.gz")), false);
  EXPECT_EQ(chunks.Read(4), QByteArray("0123"));
  EXPECT_EQ(chunks.Read(100), QByteArray("456789"));
  EXPECT_TRUE(chunks.IsEOF());
  EXPECT_EQ(chunks.Read(100), QByteArray());
}

TEST_F(GzipStreamTest, AStreamThatDidNotOpenReadsNothingAndWritesNothing) {
  const QString existing = Make("data");
  gzipStream readWrite(existing, true);  // zlib has no "r+"
  const QString missingFolder = Path(QStringLiteral("no/such/folder/x.gz"));
  gzipStream nowhere(missingFolder, false);
  for (gzipStream* stream : {&readWrite, &nowhere}) {
    EXPECT_FALSE(stream->IsOpen());
    EXPECT_TRUE(stream->IsEOF());
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->ReadInt32(), 0);
    EXPECT_FALSE(stream->ReadBoolean());
    EXPECT_EQ(stream->ReadPString(), QByteArray());
    stream->WriteInt32(7);
    // The code stays 0 even though nothing was read or written, so only IsOpen tells that the
    // stream failed to open.
    EXPECT_EQ(stream->LastErrorCode(), 0);
  }
  // Neither the refused opening nor WriteInt32 may have touched the file that was there.
  EXPECT_EQ(Written(existing), QByteArray("data"));
  // An empty path is the one case here that throws instead of giving a closed stream.
  EXPECT_THROW(gzipStream(QString(), false), std::invalid_argument);
}

TEST_F(GzipStreamTest, APathIsOpenedAsItStandsBackslashesIncluded) {
  const QString path = Make("with backslash", QStringLiteral("a\\b.gz"));
  // A decoy: if the backslash were dropped from the path, this file would be read instead.
  Make("other file", QStringLiteral("ab.gz"));
  EXPECT_EQ(Written(path), QByteArray("with backslash"));
}

TEST_F(GzipStreamTest, ADamagedBodyRecordsANegativeCode) {
  QByteArray damaged = FixtureHttpServer::Gzip(QByteArray(200'000, 'z'));
  // Half of the compressed bytes are gone, and with them the end of the gzip data.
  damaged.truncate(damaged.size() / 2);
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(damaged);
  file.close();
  gzipStream in(Path(), false);
  qint64 total = 0;
  // The limit of 100 rounds ends the test even if no error is ever reported; the whole data would
  // need only four.
  for (int i = 0; i < 100 && in.LastErrorCode() == 0; ++i) total += in.Read(65'536).size();
  EXPECT_LT(in.LastErrorCode(), 0);
  EXPECT_LT(total, 200'000);
}

}  // namespace
