/*
 * Turns one now-playing record into the changes a caller makes to the pending track, position bar,
 * rating and clock offset. Apply lays the record's filled song fields over the pending texts, then
 * derives duration, offset and position from its two timestamps. An empty body takes the same
 * path: the texts stay, the times and duration become 0 and the rating is cleared. Nothing is kept
 * between calls, so the caller must pass the last end and offset back in the next Input.
 */
#include "mainwindow/nowplaying/StationFeed.h"

#include <algorithm>
#include <cmath>

#include "core/PXMLmodule.h"
#include "core/TextHelpers.h"
#include "mainwindow/nowplaying/StatusReply.h"

namespace StationFeed {

namespace {

QString Field(const QString& text, const char* tag) { return PXMLmodule::GetPXML(text, QString::fromLatin1(tag)); }

// A whole number of seconds; text that is not a number, or a negative one, reads as 0.
quint32 Seconds(const QString& text) {
  const double value = std::trunc(StatusReply::LeadingNumber(text.trimmed()));
  if (!(value > 0)) return 0;
  // Capped first, since converting a double beyond the range to quint32 is undefined.
  return value >= 4294967295.0 ? 4294967295u : quint32(value);
}

}  // namespace

QString CleanupRPtag(const QString& text) {
  static const struct {
    const char16_t* find;
    const char16_t* with;
  } kSteps[] = {{u"&amp;", u"&"}, {u"&lt;", u"<"},    {u"&gt;", u">"},  {u"`", u"'"},    {u"&apos;", u"'"},
                {u"\\'", u"'"},   {u"&quot;", u"\""}, {u"\\\"", u"\""}, {u"\\\\", u"\\"}};
  QString out = text;
  // The steps run in table order on each other's output, so "&amp;lt;" first becomes "&lt;" and
  // then "<".
  for (const auto& step : kSteps)
    out = Text::ReplaceAll(out, QString::fromUtf16(step.find), QString::fromUtf16(step.with));
  return out;
}

Result Apply(const Input& in) {
  Result r{in.title, in.album, in.artist};
  const QString song = Field(in.body, "song");
  const struct {
    const char* tag;
    QString* target;
  } kFields[] = {{"title", &r.title}, {"album", &r.album}, {"artist", &r.artist}};
  for (const auto& field : kFields) {
    const QString value = CleanupRPtag(Field(song, field.tag));
    if (value.isEmpty()) continue;
    if (!Text::Equals(*field.target, value)) r.changed = true;
    *field.target = value;
  }
  const bool hadRecord = in.previousEnd > 0;
  r.end = Seconds(Field(in.body, "refresh_time"));
  r.start = Seconds(Field(song, "timestamp"));
  const bool usable = r.start > 0 && r.end >= r.start;
  r.duration = usable ? double(r.end - r.start) : 0;
  r.offset = in.offset;
  if (r.changed || in.barDuration != r.duration) {
    r.setDuration = true;
    if (hadRecord && usable) {
      r.learnOffset = true;
      // At now 1000.7 and start 990 the offset becomes -10, which puts the position computed below
      // at 0.
      r.offset = qint32(-std::trunc(in.now - double(r.start)));
    }
  }
  r.position = Position(in.now, r.start, r.offset);
  const QString rating = Field(song, "rating").trimmed();
  if (rating.isEmpty()) {
    r.clearRating = true;
  } else {
    // The station rates 0 to 10; the control shows 0 to 100.
    const double tenths = std::clamp(StatusReply::LeadingNumber(rating), 0.0, 10.0) * 10;
    r.rating = QString::number(qint64(std::llround(tenths)));
  }
  return r;
}

double Position(double now, quint32 start, qint32 offset) {
  return start > 0 ? std::trunc(now - double(start) + double(offset)) : 0;
}

// An end of 0, as after a failed read, is past at once.
bool RefreshDue(double now, qint32 offset, quint32 end) { return now + double(offset) > double(end); }

}  // namespace StationFeed
