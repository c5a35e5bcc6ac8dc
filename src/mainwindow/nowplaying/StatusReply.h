#pragma once
#include <QByteArray>
#include <QString>

// The player's status text: a run of tagged fields ("<trackid>12</trackid>…"), or one of the whole
// texts "closed" and "error" (empty counts as "error"). The player writes "&" and "<" inside a value
// as "&amp;" and "&lt;", so a value can never carry a tag that a reader would take for a field of
// its own; Field() reads a value and undoes that. Pure functions, no state.
namespace StatusReply {

// The status as the player sent it, made text with each field cut to a bound far above any real
// one (ReplyFields: a line's for the fields shown, a list's for the playlists' names), so that one
// absurd field cannot hold the window or swell the program.
QString FromPlayer(const QByteArray& status);

enum class Whole { Fields, Closed, Error };
// What the whole text is, ignoring letter case.
Whole Classify(const QString& status);

// A value as the player escaped it, back to plain text, in one pass ("&amp;lt;" gives "&lt;").
QString Unescape(const QString& value);
// The value of the first complete field named `tag`, unescaped; empty when missing or unterminated.
QString Field(const QString& status, const QString& tag);

// The number a text starts with (optional sign, digits, a "." and more digits), after trimming;
// 0 when it starts with none.
double LeadingNumber(const QString& text);

// The fields the poll reads from every status.
struct PollFields {
  QString posi, pls, pnm, trackid, id, pid, state;
  qint64 vol = 0;  // truncated toward zero; a missing field reads as 0
};
PollFields ReadPollFields(const QString& status);

// The posi field "position, start, finish" in seconds, as the position bar shows it: the start in
// whole seconds, the length (finish − start) in whole seconds, and the position from the start
// with its fraction kept.
struct Position {
  qint64 start = 0;
  double duration = 0;
  double position = 0;
  bool operator==(const Position&) const = default;
};
Position ParsePosi(const QString& posi);

// Grave and acute accents become apostrophes, as the track parse reads every field.
QString NormalizeAccents(const QString& status);

// The status with its first state field and then its first posi field taken out: two statuses with
// the same key show the same track, only moved on in time or play state.
QString ComparisonKey(const QString& status);

// The track kind from the class and cd fields: 2 audio CD, 3 shared library track, 1 stream, 0 file.
qint64 TrackKind(const QString& className, const QString& cd);

// The bezel kind a state asks for: 5 play, 1 pause, 2 stop, 0 anything else.
qint64 BezelKind(const QString& state);

}  // namespace StatusReply
