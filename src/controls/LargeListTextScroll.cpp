/*
 * Works out where two scrolling lines stand, as plain functions over a state the caller keeps and
 * a tick it passes in. Prepare resets lines before a draw, Step raises their offsets once per
 * timer period, and Apply turns an offset into the text to paint. Step never sees the text, so the
 * end of a turn is found and counted in Apply: without painting, no turn completes.
 */
#include "controls/LargeListTextScroll.h"

#include <string>

namespace LargeListTextScroll {

namespace {

// Both lines go back to their start and wait again.
void ResetLine(Line line, qint64 now) {
  // The line's members are references, so these writes reach the timer's state although the line
  // is passed by value.
  line.loopCount = 0;
  line.offset = 0;
  line.pauseStep = now;
}

// One line's part of a step; true when its offset changed.
bool StepLine(Line line, qint64 now, bool done) {
  if (!line.scrolls) return false;
  if (now - line.pauseStep < kPauseTicks || done) {
    // A line already at its start reports no change, so waiting asks for no repaint.
    if (line.offset == 0) return false;
    line.offset = 0;
    return true;
  }
  line.offset += 1;
  return true;
}

bool TurnsMade(const Line& line) { return !line.scrolls || line.loopCount >= kTurns; }

}  // namespace

bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }

Line TitleLine(LargeListTextScrollState& s) {
  return {s.ScrollTitle, s.TextScrollOffset, s.TextScrollPauseStep, s.TitleLoopCount};
}

Line SubTitleLine(LargeListTextScrollState& s) {
  return {s.ScrollSubTitle, s.TextScrollOffset_Line2, s.TextScrollPauseStep_Line2, s.SubTitleLoopCount};
}

bool Prepare(LargeListTextScrollState& s, bool isNew, int row, bool scrollTitle, bool scrollSubTitle, int listWidth,
             qint64 now) {
  const bool widthChanged = s.ParentWidth != listWidth;
  const bool restart = isNew || s.ItemIndex != row;
  if (restart) {
    s.ItemIndex = row;
    s.MovesUnseen = 0;
    ResetLine(TitleLine(s), now);
    ResetLine(SubTitleLine(s), now);
  }
  if (s.ScrollTitle != scrollTitle || widthChanged) {
    ResetLine(TitleLine(s), now);
    s.ScrollTitle = scrollTitle;
  }
  if (s.ScrollSubTitle != scrollSubTitle || widthChanged) {
    ResetLine(SubTitleLine(s), now);
    s.ScrollSubTitle = scrollSubTitle;
  }
  if (widthChanged) s.ParentWidth = listWidth;
  return restart;
}

StepResult Step(LargeListTextScrollState& s, qint64 now, bool listShown, bool animating) {
  StepResult result;
  // The third unseen move is still made; the step after it releases.
  if (!listShown || s.MovesUnseen >= kMostUnseenMoves) {
    result.release = true;
    return result;
  }
  if (animating) return result;
  // A line that has made its turns keeps turning until the other has too, then both return to
  // offset 0 in the same step.
  result.done = TurnsMade(TitleLine(s)) && TurnsMade(SubTitleLine(s));
  // Both lines step, also when the first one changed.
  const bool titleChanged = StepLine(TitleLine(s), now, result.done);
  const bool subTitleChanged = StepLine(SubTitleLine(s), now, result.done);
  result.changed = titleChanged || subTitleChanged;
  if (result.changed) ++s.MovesUnseen;
  return result;
}

void Drawn(LargeListTextScrollState& s) { s.MovesUnseen = 0; }

Rotation Rotate(const QString& text, int offset) {
  Rotation result;
  if (offset < 1) {
    result.text = text;
    return result;
  }
  // "abc" becomes 8 characters with its gap: offset 2 gives "bc", the gap, then "ab"; offset 8 is
  // the last one turned, and 9 completes the turn.
  const std::u32string s = (text + QString(kGapLength, QLatin1Char(' '))).toStdU32String();
  if (size_t(offset) > s.size()) {
    // The line has come round to where it began.
    result.text = QString::fromStdU32String(s);
    result.turnComplete = true;
    return result;
  }
  const size_t lead = size_t(offset) - 1;
  result.text = QString::fromStdU32String(s.substr(lead) + s.substr(0, size_t(offset)));
  return result;
}

void Apply(Line line, QString& text, qint64 now) {
  if (!line.scrolls || line.offset <= 0) return;
  Rotation rotation = Rotate(text, line.offset);
  text = std::move(rotation.text);
  if (rotation.turnComplete) {
    line.pauseStep = now;
    line.offset = 0;
    line.loopCount += 1;
  }
}

}  // namespace LargeListTextScroll
