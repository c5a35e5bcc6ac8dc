#pragma once
#include <QString>
#include <QtGlobal>

// The marquee of the list's cut titles as plain values: the fields one marquee timer keeps, and
// the pure steps that move them. LargeListTextScrollTimer only feeds these the clock and the list's
// state and carries out what they decide, so every turn, pause and stop can be checked under a
// hand-moved clock.
//
// A line that is too long for its space waits, then moves left one character per step, wrapping
// round with a gap of five spaces; after each full turn it waits again, and after three turns of
// every line that scrolls the timer stops.
struct LargeListTextScrollState {
  qint64 TextScrollPauseStep = 0;  // tick at which the title line's current pause began
  int TextScrollOffset = 0;        // the title line's position in characters; 0 = not moved
  int Type = 0;                    // the slot this timer sits in
  int ItemIndex = 0;               // the row whose texts the timer scrolls
  int TextScrollOffset_Line2 = 0;  // the same for the second line
  qint64 TextScrollPauseStep_Line2 = 0;
  bool ScrollSubTitle = false;  // the second line is cut and scrolls
  bool ScrollTitle = false;     // the title is cut and scrolls
  int ParentWidth = 0;          // the list's width when the lines were last reset for it
  int TitleLoopCount = 0;       // full turns of the title since it was (re)started
  int SubTitleLoopCount = 0;
  int MovesUnseen = 0;  // steps that moved a line since a paint last drew a row in this slot
};

namespace LargeListTextScroll {

// Slot 0 belongs to the selected row, 1 to a highlighted row, 2 to the row under the pointer.
inline constexpr int kSlots = 3;
inline constexpr int kPeriodMs = 200;
inline constexpr qint64 kPauseTicks = 120;
inline constexpr int kTurns = 3;
// What separates the end of a line from its start as it wraps round.
inline constexpr int kGapLength = 5;
// A move is drawn within the list's refresh delay (10 ms) when the row shows in this slot. After
// this many moves without a paint of the slot nothing on screen follows the timer (the row is
// drawn in another slot, scrolled out of sight, or its window is not on screen), and it stops
// waking the program; a stall of the event loop shorter than that changes nothing.
inline constexpr int kMostUnseenMoves = 3;

bool IsSlot(int slot);

// One line's fields of a timer.
struct Line {
  const bool& scrolls;
  int& offset;
  qint64& pauseStep;
  int& loopCount;
};
Line TitleLine(LargeListTextScrollState& s);
Line SubTitleLine(LargeListTextScrollState& s);

// Brings a timer's lines up to date for a row about to be drawn with these cut lines. A new timer,
// or one that served another row, starts over (true: the caller starts it running); a line whose
// cut changed, or every line when the list's width changed, goes back to its start with a fresh
// pause. A timer that stopped after its turns is not started again for the same row.
bool Prepare(LargeListTextScrollState& s, bool isNew, int row, bool scrollTitle, bool scrollSubTitle, int listWidth,
             qint64 now);

struct StepResult {
  bool release = false;  // the list is gone or not shown, or no paint follows the moves: the timer gives up its slot
  bool changed = false;  // an offset moved: the row is to be repainted
  bool done = false;     // every line has made its turns: the timer stops
};
// One timer period. Nothing moves while the list changes with an animation (the pauses still run
// out by the clock). Each move counts as unseen until a paint draws the slot (Drawn).
StepResult Step(LargeListTextScrollState& s, qint64 now, bool listShown, bool animating);

struct Rotation {
  QString text;
  bool turnComplete = false;  // the offset has passed the end: the line shows unmoved
};
// The line with its gap, turned left so that its 1-based character `offset` leads and that
// character closes it again; offset 1 is the line unmoved (offsets below 1 leave the text as it is). Characters are
// code points, so a character outside the basic plane is never split. Offsets past the end complete the turn.
Rotation Rotate(const QString& text, int offset);

// A paint has drawn a row in the timer's slot with its offsets.
void Drawn(LargeListTextScrollState& s);

// The text to draw for a line: turned by its offset while it moves, and a completed turn counted
// and followed by a new pause.
void Apply(Line line, QString& text, qint64 now);

}  // namespace LargeListTextScroll
