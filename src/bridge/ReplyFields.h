#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Bounds on what the program takes from the player's replies and statuses. The player's fields
// are tagged ("<nam>…</nam>", with "<" written "&lt;" inside a value), and one absurd value from a
// broken player (a song named by 200 MB of text) would otherwise be copied, searched and shown
// whole on the window's thread at every status. Each value is cut to a length far above any real
// one, with a line in the log, before the reply becomes text.
namespace ReplyFields {

// The most of one value kept, in bytes. The longest real values are lyrics, comments and
// descriptions, which the long-field operations carry: a whole song's lyrics are some kilobytes,
// and the player's own library reader keeps no text past 1 MiB.
inline constexpr qsizetype kValueLimit = qsizetype(4) << 20;
// The most of a value that is shown as one line (a song's name, artist, album, address): a real
// one is a few hundred bytes, and the window lays out and draws what it shows, so a megabyte-long
// name would hold it for seconds.
inline constexpr qsizetype kLineLimit = qsizetype(16) << 10;
// The most of one whole reply read: some twenty fields, each far below its own limit.
inline constexpr qsizetype kReplyLimit = qsizetype(32) << 20;

struct Limits {
  qsizetype value = kValueLimit;  // of any one value
  qsizetype reply = kReplyLimit;  // of the whole reply
  // One field that holds a whole list (the status's playlist names) and may run to `wideValue`.
  const char* wideTag = nullptr;
  qsizetype wideValue = kValueLimit;
};

// A reply with each value cut to its limit (at a whole character) and the whole cut to its own;
// `note` tells what was cut, empty when nothing was.
struct Bounded {
  QByteArray bytes;
  QString note;
};
Bounded Bound(const QByteArray& reply, const Limits& limits);

// The reply as text, bounded as above; what was cut is logged, naming `what` the reply was: once,
// then counted while replies of that kind keep being cut (RepeatedFaultLog).
QString Decode(const QByteArray& reply, const char* what, const Limits& limits = Limits());

// How much of `value` (UTF-8, "&lt;"-escaped) to keep so that at most `limit` bytes remain and the
// cut splits no character and no escape: all of it when it is within the limit.
qsizetype KeptLength(QByteArrayView value, qsizetype limit);

}  // namespace ReplyFields
