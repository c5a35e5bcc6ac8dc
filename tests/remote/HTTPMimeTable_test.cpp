/*
 * Checks the table that maps file extensions to media types and the two functions that take an
 * extension from a file. The first test walks the rows for form and duplicates, the second looks
 * extensions up through HTTPMimeString, and the third follows real files from name to type.
 * Extraction keeps the letter case of the name and the lookup ignores it, so the two are meant to
 * be used one after the other.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "remote/http/HTTPMimeTable.h"
#include "remote/http/MyHTTPServerModule.h"

namespace {

TEST(HTTPMimeTable, HoldsEachOfItsExtensionsOnceInLowerCase) {
  QSet<QByteArray> extensions;
  QSet<QByteArray> types;
  int total = 0;
  for (const HTTPMimeTable::Row& row : HTTPMimeTable::Rows()) {
    const QByteArray type(row.type);
    EXPECT_EQ(type, type.toLower());
    EXPECT_FALSE(type.contains(';')) << row.type;
    EXPECT_FALSE(types.contains(type)) << row.type;
    types.insert(type);
    // Splitting at single spaces turns a doubled, leading or trailing space into an empty piece,
    // which the check for empty extensions below then reports.
    const QList<QByteArray> list = QByteArray(row.extensions).split(' ');
    EXPECT_LE(list.size(), 15) << row.type;
    for (const QByteArray& extension : list) {
      ++total;
      EXPECT_FALSE(extensions.contains(extension)) << extension.constData();
      extensions.insert(extension);
      EXPECT_EQ(extension, extension.toLower());
      EXPECT_FALSE(extension.isEmpty() || extension.contains('.')) << row.type;
    }
  }
  // The counts are fixed on purpose to be exact: adding or dropping a row or an extension means
  // changing them here. As total counts repeats and the set does not, both being 896 also rules
  // out duplicates.
  EXPECT_EQ(HTTPMimeTable::Rows().size(), 694u);
  EXPECT_EQ(total, 896);
  EXPECT_EQ(extensions.size(), 896);
}

TEST(HTTPMimeTable, TypesByExtension) {
  using namespace MyHTTPServerModule;
  const std::pair<const char*, const char*> cases[] = {
      {"html", "text/html"},
      {"jpg", "image/jpeg"},
      {"JPEG", "image/jpeg"},
      {"jPe", "image/jpeg"},
      {"js", "application/javascript"},
      {"json", "application/json"},
      {"ico", "image/x-icon"},
      {"xml", "application/xml"},
      {"xsl", "application/xml"},
      {"txt", "text/plain"},
      {"css", "text/css"},
      {"mp3", "audio/mpeg"},
      {"m4a", "audio/mp4a-latm"},
      {"m4v", "video/mp4"},
      {"m3u8", "application/vnd.apple.mpegurl"},
      {"pct", "image/pict"},
      {"xlsm", "application/vnd.ms-excel.sheet.macroenabled.12"},
      {"n-gage", "application/vnd.nokia.n-gage.symbian.install"},
      {"ice", "x-conference/x-cooltalk"},
      {"dmg", "application/octet-stream"},
      // No row holds these, nor a dotted, padded or empty text.
      {"gz", "application/octet-stream"},
      {"tgz", "application/octet-stream"},
      {"woff2", "application/octet-stream"},
      {"flac", "application/octet-stream"},
      {"md", "application/octet-stream"},
      {"php", "application/octet-stream"},
      {"folder", "application/octet-stream"},
      {".jpg", "application/octet-stream"},
      {" jpg", "application/octet-stream"},
      {"jpg ", "application/octet-stream"},
      {"", "application/octet-stream"},
  };
  // An extension without a row gets application/octet-stream and not an empty text. The lookup
  // trims nothing, so ".jpg" and "jpg " miss although "jpg" is held.
  for (const auto& [extension, type] : cases)
    EXPECT_EQ(HTTPMimeString(QString::fromLatin1(extension)), type) << extension;
}

TEST(HTTPMimeTable, FileExtensionTakesTheTextBehindTheLastDotAsTheNameSpellsIt) {
  using namespace MyHTTPServerModule;
  QTemporaryDir dir;
  // A name without a dot is its own extension: README gives "README", and a file called css even
  // gets a type from it. A trailing dot gives an empty extension.
  const std::pair<const char*, const char*> files[] = {
      {"index.html", "html"}, {"PHOTO.JPG", "JPG"},    {"archive.tar.gz", "gz"}, {"README", "README"},
      {"css", "css"},         {".profile", "profile"}, {"trailing.", ""},
  };
  for (const auto& [name, extension] : files) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.close();
    EXPECT_EQ(FileExtension(QFileInfo(file.fileName())), QLatin1String(extension)) << name;
    // Told by the name alone, as a bare name or a whole path.
    EXPECT_EQ(FileNameExtension(QString::fromLatin1(name)), QLatin1String(extension)) << name;
    EXPECT_EQ(FileNameExtension(file.fileName()), QLatin1String(extension)) << name;
  }
  // A dot in a folder of the path is not the file's.
  EXPECT_EQ(FileNameExtension(QStringLiteral("/srv/site.d/README")), QLatin1String("README"));
  EXPECT_EQ(FileNameExtension(QStringLiteral("/srv/site.d/.profile")), QLatin1String("profile"));
  // The extension comes out as "JPG", and the lookup still finds the row for "jpg".
  EXPECT_EQ(HTTPMimeString(FileExtension(QFileInfo(dir.filePath("PHOTO.JPG")))), "image/jpeg");
  EXPECT_EQ(HTTPMimeString(FileExtension(QFileInfo(dir.filePath("css")))), "text/css");
  // FileExtension asks the disk, so a folder gives "folder" whatever its name ends in. That word
  // has no row, so pictures.jpg is not taken for an image.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pictures.jpg")));
  EXPECT_EQ(FileExtension(QFileInfo(dir.filePath("pictures.jpg"))), QLatin1String("folder"));
}

}  // namespace
