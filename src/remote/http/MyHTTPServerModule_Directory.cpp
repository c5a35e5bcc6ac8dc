// The folder index page and the text helpers it is built with.
#include <QDir>

#include "remote/http/MyHTTPServerModule.h"

namespace MyHTTPServerModule {

namespace {

constexpr int kNameColumn = 20;  // characters of a name shown before it is cut
// 17 characters and the three of "..>" fill the 20 of the column exactly, so a change to one
// constant needs the other changed too.
constexpr int kNameKept = 17;    // characters kept of a longer name, followed by "..>"
// Sizes up to "1023G" take five characters, so the padding leaves at least one blank after the
// time, to which EntryRow joins the size without a separator.
constexpr int kSizeColumn = 6;

// "1023B", "1K", "5G": the size in the largest unit it reaches, rounded down.
QString SizeText(qint64 bytes) {
  struct Band {
    qint64 unit;
    char suffix;
  };
  constexpr Band kBands[] = {{qint64(1) << 40, 'T'}, {qint64(1) << 30, 'G'}, {qint64(1) << 20, 'M'}, {1024, 'K'}};
  // The bands run from large to small and the first that fits wins: 1536 passes T, G and M and
  // gives 1536 / 1024 = "1K", while 1048575 is still "1023K".
  for (const Band& band : kBands) {
    if (bytes >= band.unit) return QString::number(bytes / band.unit) + QLatin1Char(band.suffix);
  }
  return QString::number(bytes) + QLatin1Char('B');
}

// "2026-12-13 20:33:05", local time; blanks for an entry whose time cannot be read (a dangling link),
// so the columns stay in line.
QString ModifiedText(const QFileInfo& entry) {
  const QDateTime modified = entry.lastModified();
  // 19 is the length of the "yyyy-MM-dd HH:mm:ss" text it stands in for.
  if (!modified.isValid()) return QString(19, QLatin1Char(' '));
  return modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString EntryRow(const QFileInfo& entry) {
  const bool folder = entry.isDir();
  const QString name = entry.fileName();
  // A name of exactly 20 characters is shown whole. One of 25 keeps 17, gains "..>" and gets no
  // padding; one of 7 gets 13 blanks.
  const bool cut = name.size() > kNameColumn;
  const QString kept = cut ? name.left(kNameKept) : name;
  // The column is padded by what shows, not by the characters the escaping adds.
  const QString padding = Repeat(QStringLiteral(" "), kNameColumn - int(kept.size()) - (cut ? 3 : 0));
  // Cut first, escaped second: the other way round, the cut could fall inside a reference such as
  // "&amp;".
  const QString shown = HTMLEscape(kept) + (cut ? QStringLiteral("..>") : QString());
  // The closing slash makes the browser resolve the relative links of the folder's own page inside
  // that folder. URLEncode leaves it as it is.
  const QString link = QString::fromLatin1(URLEncode(folder ? name + QLatin1Char('/') : name));
  const QString size =
      folder ? QStringLiteral("   -   ") : PadLeft(SizeText(entry.size()), kSizeColumn, QStringLiteral(" "));
  // The "./" keeps a name with a colon, such as "a:b", from being read as a URL scheme. The link
  // is escaped for HTML as well because URLEncode lets "<" and ">" through.
  return QStringLiteral("<img src=\"") + QString::fromLatin1(HTTPIconString(FileExtension(entry))) +
         QStringLiteral("\" width=\"20\" height=\"22\"> <a href=\"./") + HTMLEscape(link) + QStringLiteral("\">") +
         shown + QStringLiteral("</a>") + padding + QStringLiteral("    ") + ModifiedText(entry) + size +
         QLatin1Char('\n');
}

}  // namespace

// The request path is only displayed; the entries come from `folder`. All links are relative, so
// the page has to be served under a URL that ends in a slash, or they resolve one level too high.
QByteArray HTTPDirectoryHTML(const QString& path, const QFileInfo& folder) {
  if (!folder.isDir()) return QByteArrayLiteral("Not a Directory");
  const QString shownPath = HTMLEscape(path);
  QString page = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">");
  page += QStringLiteral("<html><head><title>Index of ") + shownPath + QStringLiteral("</title></head>");
  page += QStringLiteral("<body><h1>Index of ") + shownPath + QStringLiteral("</h1>");
  page += QStringLiteral(
      "<pre>    <b>Name</b>                    <b>Last modified</b>       <b>Size</b>  <b>Description</b><hr>");
  // The parent row is written by hand because the listing below leaves out "." and "..".
  page += QStringLiteral("<img src=\"") + QString::fromLatin1(HTTPIconString(QStringLiteral("back"))) +
          QStringLiteral("\" width=\"20\" height=\"22\"> <a href=\"../\">Parent Directory</a>") +
          Repeat(QStringLiteral(" "), 30) + QStringLiteral("-   \n");
  // Every entry the file system lists, in its order: hidden ones and dangling links too.
  const QFileInfoList entries =
      QDir(folder.absoluteFilePath())
          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& entry : entries) page += EntryRow(entry);
  page += QStringLiteral("<hr></pre><p><em>Powered by: ") + QLatin1String(kServerName) +
          QStringLiteral("</em></p></body></html>");
  return page.toUtf8();
}

QString PadLeft(const QString& text, int width, const QString& pad) {
  const qsizetype missing = width - text.size();
  // An empty pad has to leave here, as the count below divides by its length.
  if (missing <= 0 || pad.isEmpty()) return text;
  // The number of repeats is rounded up and the surplus cut: 5 missing with the pad "ab" gives (5
  // + 1) / 2 = 3 repeats, "ababab", cut to "ababa".
  return Repeat(pad, int((missing + pad.size() - 1) / pad.size())).left(missing) + text;
}

QString PadRight(const QString& text, int width, const QString& pad) {
  const qsizetype missing = width - text.size();
  if (missing <= 0 || pad.isEmpty()) return text;
  return text + Repeat(pad, int((missing + pad.size() - 1) / pad.size())).left(missing);
}

QString Repeat(const QString& text, int count) { return count <= 0 ? QString() : text.repeated(count); }

QByteArray URLEncode(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = text.toUtf8();
  QByteArray out;
  // Room for the worst case, in which each byte becomes three characters.
  out.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 43 && byte <= 63) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
      out.append(c);
    } else {
      // The high half of the byte comes first: a blank (0x20) becomes "%20", and "é", two bytes in
      // UTF-8, becomes "%C3%A9".
      out.append('%').append(kHex[byte >> 4]).append(kHex[byte & 15]);
    }
  }
  return out;
}

QString HTMLEscape(const QString& text) {
  QString out;
  out.reserve(text.size());
  // One pass over the source, so the "&" of a reference just written is never escaped again, as
  // could happen with one replacement after another.
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QStringLiteral("&amp;");
        break;
      case '<':
        out += QStringLiteral("&lt;");
        break;
      case '>':
        out += QStringLiteral("&gt;");
        break;
      case '"':
        out += QStringLiteral("&quot;");
        break;
      case '\'':
        // Written as a number because the name "&apos;" is not part of the older HTML that the
        // index page declares.
        out += QStringLiteral("&#39;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace MyHTTPServerModule
