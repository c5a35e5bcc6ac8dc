#pragma once
#include <QString>
#include <QStringList>
#include <span>

#include "core/TransitionKinds.h"

// What the preferences window offers for track-change transitions, as plain values: the kinds the
// user rates, the lengths and flip intervals of its popups, where a click on a star strip lands,
// and the type-to-select of the kinds' list.
namespace TransitionChoices {

// A kind's name and its key in the transition ratings.
using Kind = TransitionKinds::Named;
// Every kind, in the order the list is filled (it shows them sorted by name).
std::span<const Kind> Kinds();
// The kind the painter plays for a kind's key: Reveal and Slide, kept as 3 and 4, play as -3 and -4.
int PreviewKind(qint64 rated);

// The seconds of each row of the length popup ("1/3 second" is 0.33 exactly).
std::span<const double> Durations();
// The seconds of a row; 0 for no row.
double DurationOfRow(int row);
// The row whose seconds equal `seconds` exactly; -1 when none does.
int RowOfDuration(double seconds);

struct FlipInterval {
  const char* label;
  int seconds;
};
std::span<const FlipInterval> FlipIntervals();

// The rating (0 to 5) a pointer `offset` pixels right of the list's left edge gives with a star
// strip `stripWidth` pixels wide: whole stars from 8 pixels before each fifth of the strip.
int RatingAtOffset(double offset, int stripWidth);
// Where the band of `rating` begins in a strip `stripHeight` pixels high of 11-pixel bands.
int StarBandTop(double rating, int stripHeight);

// Type-to-select takes letters and digits (letter case aside); any other key is left to the list.
bool TypesToSelect(const QString& key);
// A pause of more than this many ticks between two such keys starts a new word.
inline constexpr qint64 kKeyPauseTicks = 60;

// The first name, in order, that begins with `prefix` (letter case aside); -1 when none does.
int FirstRowStartingWith(const QStringList& names, const QString& prefix);

}  // namespace TransitionChoices
