#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class MyHTTPServerSession;

// The web server's stateless helpers (text search, decoding, dates, status lines, error pages) and
// its list of sessions. Request texts are bytes: one character per byte, as they came off the wire.
namespace MyHTTPServerModule {

// The server's name, in the "Server" header and at the foot of every error page.
inline constexpr char kServerName[] = "Varnolite HTTP Server";

// 1-based position of the last occurrence of `find` that ends at or before position `start`
// (-1: the end of `source`), letter case ignored; 0 when there is none.
qsizetype InStrReverse(qsizetype start, const QString& source, const QString& find);
// The characters of `s` in reverse order; a character outside the basic plane stays whole.
QString Reverse(const QString& s);

// Undoes percent escapes ("%41" -> "A") and then turns every "+" into a blank.
QByteArray URLDecode(const QByteArray& text);
// The protocol's line end, CR LF.
QByteArray CRLF();

// `value` in decimal, padded on the left with "0" to `width`; never cut.
QByteArray ZeroPad(qint64 value, int width);
// "Sun, 06 Nov 1994 08:49:37 GMT": the instant in GMT; `date` itself is not changed.
QByteArray HTTPDate(const QDateTime& date);
// "Sun, 06-Nov-1994 08:49:37 GMT": the date's own fields, as they stand, whatever its offset.
QByteArray CookieDate(const QDateTime& date);
// "200 OK", "418 I'm a teapot"; a code without a phrase gives "299 N/A".
QByteArray HTTPStatusString(qint64 code);
// The one-line HTML page of an error answer.
QByteArray HTTPErrorHTML(qint64 code);

// The extension of a file's name as the name spells it, without its dot ("PHOTO.JPG" -> "JPG",
// "README" -> "README", ".profile" -> "profile", "a." -> ""), or "folder" for a directory.
QString FileExtension(const QFileInfo& item);
// The same for a file (never a folder) named by `name`, a name or a path, looking at no disk.
QString FileNameExtension(const QString& name);
// The content type of an extension given without its dot, in any case; "application/octet-stream"
// for one the table does not hold (the text is not trimmed).
QByteArray HTTPMimeString(const QString& extension);

// The HTML index page of a folder shown under the request `path`: a row per entry with its icon, a
// link, its modification time and size. Every name is escaped for HTML; "Not a Directory" when
// `folder` is not a folder.
QByteArray HTTPDirectoryHTML(const QString& path, const QFileInfo& folder);
// The listing's icon of an entry kind ("folder", "back" or an extension, any case) as an inline
// "data:image/gif;base64," text, its Base64 broken by a CR after every 100 characters.
QByteArray HTTPIconString(const QString& kind);
// `text` padded to `width` characters with repeats of `pad`, before or after it; never cut.
QString PadLeft(const QString& text, int width, const QString& pad);
QString PadRight(const QString& text, int width, const QString& pad);
// `text` `count` times over; empty for a count of 0 or less.
QString Repeat(const QString& text, int count);
// The UTF-8 bytes of `text`, percent-encoding every byte but "+" to "?" (digits and ,-./:;<=> among
// them) and the ASCII letters.
QByteArray URLEncode(const QString& text);
// `text` with & < > " ' written as character references, for text and attribute values of a page.
QString HTMLEscape(const QString& text);

// The clock the request contexts take "Date" and "Expires" from; tests set a fixed one.
inline std::function<QDateTime()> CurrentDate;
QDateTime Now();

// Sessions, oldest first. The list is bounded: making one more than kMaxSessions drops the oldest,
// so clients that never send their cookie back cannot make the server grow without end.
inline constexpr qsizetype kMaxSessions = 256;
using SessionPtr = std::shared_ptr<MyHTTPServerSession>;
const QList<SessionPtr>& Sessions();
SessionPtr CreateSession();
// The session with this identifier, or null.
SessionPtr FindSession(qint64 id);
// Forgets every session (for tests and for a server that is torn down).
void ClearSessions();

}  // namespace MyHTTPServerModule
