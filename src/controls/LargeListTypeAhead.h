#pragma once
#include <QString>
#include <QtGlobal>

class LargeListRows;

// Selecting a row by typing the beginning of its title. Keys typed within a second of each other
// build up one text; after a longer pause the next key starts a new one. The text is never
// shortened otherwise, so after a miss the following keys keep missing until the pause.
class LargeListTypeAhead {
 public:
  // A pause of more than this many ticks starts a new text.
  static constexpr qint64 kPauseTicks = 60;

  // Adds a typed key at tick `now` and returns the text to look for.
  const QString& Type(const QString& key, qint64 now);
  const QString& Text() const { return sKeyBuffer; }

  // The first shown row whose title begins with the text, in any letter case; an artist row
  // ("art") also matches by the rest of its title after a leading "the ". -1 when none does.
  static int FindRow(const LargeListRows& rows, const QString& text);

 private:
  QString sKeyBuffer;
  qint64 iLastKeydown = 0;
};
