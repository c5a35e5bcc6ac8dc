#pragma once
#include <QString>

// The most of one line of text the program lays out for the screen. The player may send a song's
// name, artist or album of 16 KiB (the most a shown field keeps) with no break in it, and laying out
// such a line, to fit or wrap it, took the window's thread most of a second; yet no display shows
// that much of one line: the widest (7680 pixels) holds about 4,000 of the narrowest characters at
// the smallest size the program draws text (6 pixels). Text is cut to that many characters where it
// is laid out or measured for drawing, so a line that could show whole shows as before.
namespace ShownLine {

inline constexpr qsizetype kMaxChars = 4096;

// `text` cut to kMaxChars characters, never inside a surrogate pair; `text` itself when it is no longer.
QString Cut(const QString& text);

}  // namespace ShownLine
