/*
 * Builds small folders on disk, renders them as HTML index pages and compares the text, from one
 * exact whole page down to the columns of a single row. Rows are found by their link, so a test
 * does not depend on the order of the entries. The icons embedded in the rows are decoded and
 * checked as pictures, and the padding and URL encoding that the rows rely on are tested directly.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include "FolderTestSupport.h"
#include "remote/http/MyHTTPServerModule.h"

using MyHTTPServerModule::HTTPDirectoryHTML;
using MyHTTPServerModule::HTTPIconString;

namespace {

// A fixed moment in UTC; the page shows it in local time, so tests convert it before comparing.
const QDateTime kWhen(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);

// The row of the page whose link is `href`; empty when there is none.
QByteArray RowOf(const QByteArray& page, const QByteArray& href) {
  // The closing quote is part of the search, so a link that merely begins with `href` is not
  // found.
  const qsizetype at = page.indexOf("<a href=\"" + href + "\">");
  if (at < 0) return {};
  // With no line break before the link, lastIndexOf gives -1 and the row starts at 0.
  const qsizetype start = page.lastIndexOf('\n', at) + 1;
  return page.mid(start, page.indexOf('\n', at) - start);
}

// What follows "</a>" in a row: the padding, four blanks, the date and the size column.
QByteArray Columns(const QByteArray& row) { return row.mid(row.indexOf("</a>") + 4); }

TEST(HTTPDirectoryHTML, EmptyFolderGivesTheWholePageWithOnlyTheParentRow) {
  QTemporaryDir dir;
  // The page is compared byte for byte, so a change to its spacing or markup has to be made here
  // too.
  const QByteArray expected =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><html><head><title>Index of /files/</title></head>"
      "<body><h1>Index of /files/</h1><pre>    <b>Name</b>                    <b>Last modified</b>       "
      "<b>Size</b>  <b>Description</b><hr><img src=\"" +
      HTTPIconString("back") +
      "\" width=\"20\" height=\"22\"> <a href=\"../\">Parent Directory</a>                              -   \n"
      "<hr></pre><p><em>Powered by: Varnolite HTTP Server</em></p></body></html>";
  EXPECT_EQ(HTTPDirectoryHTML(QStringLiteral("/files/"), QFileInfo(dir.path())), expected);
}

TEST(HTTPDirectoryHTML, SomethingThatIsNoFolderGivesNotADirectory) {
  RemoteTest::FolderTree tree;
  // A file and a missing path get the same plain text, not an HTML page.
  EXPECT_EQ(HTTPDirectoryHTML(QStringLiteral("/x"), QFileInfo(tree.Path("root/a.txt"))), "Not a Directory");
  EXPECT_EQ(HTTPDirectoryHTML(QStringLiteral("/x"), QFileInfo(tree.Path("missing"))), "Not a Directory");
}

TEST(HTTPDirectoryHTML, RowsShowIconLinkNameDateAndSize) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    qint64 size;
    const char* href;
    const char* shown;
    const char* sizeColumn;
    const char* iconKey;
  };
  // The values sit on the borders. A name of 20 characters stays whole, while one of 21 keeps 17
  // and gets "..>"; its third dot is its own. 1023 bytes stay in B and 1024 become 1K. 1048575 is
  // one byte short of 1024K and shows 1023K, so sizes are rounded down.
  const Case cases[] = {
      {"twenty-chars-name.tx", 1023, "./twenty-chars-name.tx", "twenty-chars-name.tx", " 1023B", "txt"},
      {"twenty-one-chars.name", 1024, "./twenty-one-chars.name", "twenty-one-chars...>", "    1K", "txt"},
      {"Song.MP3", 1048575, "./Song.MP3", "Song.MP3", " 1023K", "mp3"},
      {"readme", 0, "./readme", "readme", "    0B", "txt"},
      {"data.7z", 1, "./data.7z", "data.7z", "    1B", "txt"},
      {"two words.pdf", 7, "./two%20words.pdf", "two words.pdf", "    7B", "pdf"},
  };
  for (const Case& c : cases) {
    QFile file(dir.filePath(QString::fromUtf8(c.name)));
    // The time is set last, because resizing the file would change it again. Resizing gives the
    // size without writing any data.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(c.size) &&
                file.setFileTime(kWhen, QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pics")));
  const QByteArray page = HTTPDirectoryHTML(QStringLiteral("/files/"), QFileInfo(dir.path()));
  // Converted to local time as on the page, so the test holds in any time zone.
  const QByteArray date = kWhen.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
  for (const Case& c : cases) {
    const QByteArray row = RowOf(page, c.href);
    ASSERT_FALSE(row.isEmpty()) << c.name;
    EXPECT_TRUE(row.startsWith("<img src=\"" + HTTPIconString(QString::fromLatin1(c.iconKey)) +
                               "\" width=\"20\" height=\"22\"> "))
        << c.name;
    const QByteArray shown(c.shown);
    EXPECT_TRUE(row.contains("\">" + shown + "</a>")) << c.name;
    // Names are filled up to 20 places: "Song.MP3" has 8 characters and gets 12 blanks, then come
    // the four fixed ones, the date and a size column of six characters.
    EXPECT_EQ(Columns(row), QByteArray(20 - shown.size(), ' ') + "    " + date + c.sizeColumn) << c.name;
  }
  const QByteArray pics = RowOf(page, "./pics/");
  EXPECT_TRUE(pics.startsWith("<img src=\"" + HTTPIconString("folder") + "\""));
  // A folder shows a dash where a file has its size, and its link ends in a slash.
  EXPECT_TRUE(pics.endsWith("   -   "));
  EXPECT_EQ(HTTPIconString("mp3"), HTTPIconString("MP3"));
  EXPECT_EQ(page.count('\n'), 1 + 7);  // the parent row and one per entry
}

TEST(HTTPDirectoryHTML, LargeSizesTakeTheirUnit) {
  QTemporaryDir dir;
  // The shifts give 5 x 1024^3 and 2 x 1024^4 bytes. Each file is named after its size, which is
  // how its row is found below.
  const std::pair<qint64, const char*> sizes[] = {{qint64(5) << 30, "    5G"}, {qint64(2) << 40, "    2T"}};
  for (const auto& [size, column] : sizes) {
    QFile file(dir.filePath(QString::number(size)));
    // Files with holes: nothing is written. A file system without them cannot show these sizes.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) GTEST_SKIP() << "no sparse files here";
  }
  const QByteArray page = HTTPDirectoryHTML(QStringLiteral("/"), QFileInfo(dir.path()));
  for (const auto& [size, column] : sizes) EXPECT_TRUE(RowOf(page, "./" + QByteArray::number(size)).endsWith(column));
}

TEST(HTTPDirectoryHTML, NamesAndThePathAreEscapedAndLinksEncoded) {
  QTemporaryDir dir;
  // Names that would act as markup or end an attribute if they reached the page as they are.
  for (const char* name : {"<script>x", "a\"b'c&d.txt", "<img src=x onerror=alert(1)>"}) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QByteArray page = HTTPDirectoryHTML(QStringLiteral("/files/<b>\"x\"</b>"), QFileInfo(dir.path()));
  // First the raw forms must be absent, from the names as well as from the path; then the escaped
  // forms must be there.
  EXPECT_FALSE(page.contains("<script"));
  EXPECT_FALSE(page.contains("<b>\"x\""));
  EXPECT_FALSE(page.contains("<img src=x"));
  EXPECT_TRUE(page.contains("<title>Index of /files/&lt;b&gt;&quot;x&quot;&lt;/b&gt;</title>"));
  // URLEncode keeps < and >, so in the link they appear as HTML entities. The quotes and the
  // ampersand of the next name are percent-encoded in the link and become entities only in the
  // text.
  EXPECT_TRUE(page.contains("<a href=\"./&lt;script&gt;x\">&lt;script&gt;x</a>"));
  EXPECT_TRUE(page.contains("<a href=\"./a%22b%27c%26d.txt\">a&quot;b&#39;c&amp;d.txt</a>"));
  // A long name is cut by what shows: 17 characters and "..>", whatever its escaping adds.
  EXPECT_TRUE(page.contains("\">&lt;img src=x onerro..></a>    "));
}

TEST(HTTPIconString, TwelveGifPicturesOfTwentyByTwentyTwoByKindInAnyCase) {
  // The keys of one group share one picture. Anything unknown, the empty key included, falls to
  // the text icon, and so does "folder." because only the exact word counts.
  const QList<QList<const char*>> groups = {
      {"back"},
      {"folder", "FOLDER"},
      {"txt", "", "readme", "7z", "folder.", "unknown"},
      {"htm", "html", "css", "HTML"},
      {"xml", "xsl"},
      {"jpg", "jpeg", "png", "bmp", "gif", "JPG"},
      {"mov", "mp4", "m4v", "avi", "mpg", "mpeg", "wmv", "mkv"},
      {"ttf", "otf", "pfb", "pfm"},
      {"zip", "tar", "rar", "7zip", "bzip", "gzip"},
      {"wav"},
      {"mp3", "m4a", "m4b", "m4p", "Mp3"},
      {"pdf"},
  };
  QSet<QByteArray> distinct;
  for (const QList<const char*>& group : groups) {
    const QByteArray icon = HTTPIconString(QString::fromLatin1(group.first()));
    for (const char* key : group) EXPECT_EQ(HTTPIconString(QString::fromLatin1(key)), icon) << key;
    distinct.insert(icon);
    ASSERT_TRUE(icon.startsWith("data:image/gif;base64,"));
    // The prefix checked above is 22 characters long. The base64 text after it is broken by
    // carriage returns into pieces of 100 characters, and only the last may be shorter.
    const QList<QByteArray> pieces = icon.mid(22).split('\r');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) EXPECT_EQ(pieces.at(i).size(), 100) << group.first();
    EXPECT_LE(pieces.last().size(), 100);
    // Joining the pieces drops the carriage returns before decoding.
    const QImage picture = QImage::fromData(QByteArray::fromBase64(pieces.join()), "GIF");
    EXPECT_EQ(picture.size(), QSize(20, 22)) << group.first();
  }
  // Two groups with the same picture would leave fewer than 12 in the set.
  EXPECT_EQ(distinct.size(), 12);
}

TEST(HTTPDirectoryHTML, PaddingAndRepeating) {
  using namespace MyHTTPServerModule;
  EXPECT_EQ(PadLeft(QStringLiteral("1K!"), 6, QStringLiteral(" ")), QStringLiteral("   1K!"));
  // The width counts the whole text, the four characters of "</a>" included. That is why 24 gives
  // a name 20 places: 24 - 7 leaves 17 blanks.
  EXPECT_EQ(PadRight(QStringLiteral("abc</a>"), 24, QStringLiteral(" ")),
            QStringLiteral("abc</a>") + QString(17, u' '));
  EXPECT_EQ(PadLeft(QStringLiteral("toolong"), 3, QStringLiteral(" ")), QStringLiteral("toolong"));
  EXPECT_EQ(PadRight(QStringLiteral("toolong"), 3, QStringLiteral(" ")), QStringLiteral("toolong"));
  // Five places are filled from a two-character pad, so its last repeat is cut to "a".
  EXPECT_EQ(PadLeft(QStringLiteral("x"), 6, QStringLiteral("ab")), QStringLiteral("ababax"));
  // An empty pad can never reach the width, so the text has to come back unchanged.
  EXPECT_EQ(PadRight(QStringLiteral("x"), 4, QStringLiteral("")), QStringLiteral("x"));
  EXPECT_EQ(Repeat(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
  EXPECT_EQ(Repeat(QStringLiteral("ab"), 1), QStringLiteral("ab"));
  EXPECT_EQ(Repeat(QStringLiteral("ab"), 0), QString());
  // A negative count gives an empty string, just like zero.
  EXPECT_EQ(Repeat(QStringLiteral("ab"), -2), QString());
}

TEST(HTTPDirectoryHTML, URLEncodeKeepsOnlyLettersAndThePlusToQuestionMarkRange) {
  using namespace MyHTTPServerModule;
  // The kept range runs from + (0x2B) to ? (0x3F), digits and slash included, so its neighbours *
  // (0x2A) and @ (0x40) are encoded. Other text is encoded byte by byte as UTF-8, which makes two
  // groups of the one character C3 A9. Each byte takes two upper-case digits, as in %0A.
  const std::pair<QString, QByteArray> cases[] = {
      {QStringLiteral(" "), "%20"},
      {QStringLiteral("&"), "%26"},
      {QStringLiteral("_"), "%5F"},
      {QStringLiteral("~"), "%7E"},
      {QStringLiteral("%"), "%25"},
      {QStringLiteral("\n"), "%0A"},
      {QStringLiteral("@[\\]^`{|}!\"#$'()*"), "%40%5B%5C%5D%5E%60%7B%7C%7D%21%22%23%24%27%28%29%2A"},
      {QString(QChar(0x7F)), "%7F"},
      {QString::fromUtf8("\xC3\xA9"), "%C3%A9"},
      {QStringLiteral("AZaz09+,-./:;<=>?"), "AZaz09+,-./:;<=>?"},
      {QStringLiteral("pics/"), "pics/"},
      {QString(), ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(URLEncode(text), encoded) << text.toStdString();
}

}  // namespace
