/*
 * Cuts announcement text at its bracketed commands into segments that carry the settings in force
 * for their words. Parse gathers plain text in one running segment and flushes it before a known
 * command changes a setting, so the change touches later words only.
 */
#include "platform/SpeechCommands.h"

#include <QRegularExpression>
#include <algorithm>

namespace SpeechCommands {

namespace {

// Ends the current segment: kept when it holds words (its pause then spent); a blank one's pause
// carries over to the next.
void Flush(QList<Segment>& out, Segment& current) {
  if (!current.text.trimmed().isEmpty()) {
    out.append(current);
    current.pauseBeforeMs = 0;
  }
  current.text.clear();
}

}  // namespace

QList<Segment> Parse(const QString& text) {
  static const QRegularExpression kCommand(QStringLiteral("\\[\\[\\s*(\\w+)\\s*([^\\]]*)\\]\\]"));
  QList<Segment> out;
  Segment current;
  qsizetype at = 0;
  QRegularExpressionMatchIterator it = kCommand.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    // An unknown command flushes nothing, so the words on both sides of it stay in one segment.
    current.text += text.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const QString name = m.captured(1).toLower();
    const QString value = m.captured(2).trimmed();
    if (name == u"volm") {
      Flush(out, current);
      bool ok = false;
      const double loudness = value.toDouble(&ok);
      // 1.42 becomes 0.71 and 3 is held to 1.0; an unreadable number keeps the volume as it was.
      if (ok) current.volume = std::clamp(loudness, 0.0, 2.0) / 2.0;
    } else if (name == u"slnc") {
      Flush(out, current);
      // Silences with only blanks between them add up: 60 and 40 give 100.
      current.pauseBeforeMs += std::max(0, value.toInt());
    } else if (name == u"emph") {
      Flush(out, current);
      current.emphasis = value.startsWith(QLatin1Char('+'));
    }
  }
  current.text += text.mid(at);
  Flush(out, current);
  for (Segment& s : out) s.text = s.text.trimmed();
  return out;
}

}  // namespace SpeechCommands
