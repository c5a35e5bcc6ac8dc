#pragma once
#include <QList>
#include <QString>

// The speech text's embedded commands, as the announcements write them: "[[volm 1.42]]" sets the
// loudness (0 to 2, 1 the voice's normal level), "[[slnc 60]]" inserts 60 ms of silence,
// "[[emph +]]" and "[[emph -]]" switch emphasis on and off. The synthesiser here takes plain text
// with a volume, pitch and rate, so a text is cut into segments, each spoken with its settings
// after its pause. Unknown commands are dropped.
namespace SpeechCommands {

struct Segment {
  QString text;
  double volume = 1.0;    // 0 to 1 for the synthesiser: the loudness halved
  bool emphasis = false;  // spoken higher and a little slower
  int pauseBeforeMs = 0;
  bool operator==(const Segment&) const = default;
};

// Segments in speaking order; blank stretches without a pause after them are dropped.
QList<Segment> Parse(const QString& text);

}  // namespace SpeechCommands
