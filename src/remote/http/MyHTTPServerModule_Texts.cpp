// Fixed texts of the web server's answers: dates, status lines and error pages.
#include <array>
#include <cstdio>

#include "remote/http/MyHTTPServerModule.h"

namespace MyHTTPServerModule {

namespace {

// English names whatever the system's language. QDate counts Monday as 1 and Sunday as 7.
constexpr std::array<const char*, 8> kDayNames = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// QDate counts months from 1, so the empty first entry lets the month serve directly as the index.
constexpr std::array<const char*, 13> kMonthNames = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Formats the fields it is given and adds "GMT" without converting anything, so the caller answers
// for the zone. The separator is the only difference between the two date styles.
QByteArray DateText(const QDate& day, const QTime& time, char dateSeparator) {
  // An invalid day gives an empty text; it also has no weekday or month to look up in the tables.
  if (!day.isValid()) return {};
  const QTime t = time.isValid() ? time : QTime(0, 0);
  // Written in one go: every answer carries a date, a served file two.
  char text[64];
  // The usual text is 29 characters, and even the longest int as a year stays well below 64. That
  // matters because snprintf returns the length it wanted to write, which is then used as the
  // length to copy.
  const int length = std::snprintf(text, sizeof text, "%s, %02d%c%s%c%d %02d:%02d:%02d GMT", kDayNames[day.dayOfWeek()],
                                   day.day(), dateSeparator, kMonthNames[day.month()], dateSeparator, day.year(),
                                   t.hour(), t.minute(), t.second());
  return QByteArray(text, length);
}

struct StatusRow {
  int code;
  const char* text;
};
// Searched from top to bottom by code, so the order is free, but of two rows with the same code
// only the first would be found.
constexpr StatusRow kStatusRows[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {509, "Bandwidth Limit Exceeded"},
};

}  // namespace

QByteArray ZeroPad(qint64 value, int width) {
  const QByteArray digits = QByteArray::number(value);
  // 7 at width 3 lacks two digits and becomes "007"; 1234 at width 3 gives -1 and stays as it is.
  const qsizetype pad = width - digits.size();
  return pad > 0 ? QByteArray(pad, '0') + digits : digits;
}

QByteArray HTTPDate(const QDateTime& date) {
  // The conversion has to happen here, as DateText labels any time as GMT: 10:00 at two hours east
  // of Greenwich must be written as 08:00.
  const QDateTime gmt = date.toUTC();
  return DateText(gmt.date(), gmt.time(), ' ');
}

// No conversion takes place, so the "GMT" in the result is true only for a date passed in UTC;
// 10:00 at two hours east would come out as 10:00 GMT.
QByteArray CookieDate(const QDateTime& date) { return DateText(date.date(), date.time(), '-'); }

QByteArray HTTPStatusString(qint64 code) {
  for (const StatusRow& row : kStatusRows) {
    if (row.code == code) return QByteArray::number(code) + ' ' + row.text;
  }
  // A code that is not in the table, such as 306, still gives a usable status text.
  return QByteArray::number(code) + " N/A";
}

// 404 and 500 have wordings of their own, and any other code shares a general page that shows its
// number. The code is not checked to be an error, so 200 would give "Error 200".
QByteArray HTTPErrorHTML(qint64 code) {
  QByteArray page;
  if (code == 404) {
    page =
        "<html><head><title>Error 404: File Not Found</title></head>"
        "<body><h2>Error 404: File Not Found</h2><p>The requested URL could not be found. Please check "
        "your request and try again.</p><hr />";
  } else if (code == 500) {
    page =
        "<html><head><title>Error 500: Internal Server Error</title></head>"
        "<body><h2>Error 500: Internal Server Error</h2><p>The requested URL encountered an unhandled "
        "exception can cannot continue. Please contact the site's administrator.</p><hr />";
  } else {
    const QByteArray number = QByteArray::number(code);
    page = "<html><head><title>Error " + number + "</title></head><body><h2>Error " + number +
           "</h2><p>The server returned an error. Please check your request and try again.</p><hr />";
  }
  // Each branch above leaves the body open; the common foot closes it, so a new branch must not
  // close it itself.
  return page + "<p><em>Powered by: " + kServerName + "</em></p></body></html>";
}

// Only ever written as GMT: taking the time in UTC spares a look-up of the local time zone per request.
QDateTime Now() { return CurrentDate ? CurrentDate() : QDateTime::currentDateTimeUtc(); }

}  // namespace MyHTTPServerModule
