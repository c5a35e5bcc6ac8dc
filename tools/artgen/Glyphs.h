#pragma once
#include "Ink.h"

// The glyph catalogue: each draws one symbol in black into the 100 x 100 design box of an ink,
// leaving a margin of about 8 units. Shapes are simple and of one stroke weight family (7 to 9
// units), so glyphs read alike at 16 pixels and at bezel size.
namespace Glyph {

using Fn = void (*)(const Ink&);

// Transport and control bar.
void Play(const Ink& ink);
void Pause(const Ink& ink);
void Stop(const Ink& ink);
void FastForward(const Ink& ink);
void Rewind(const Ink& ink);
void Info(const Ink& ink);
void Loop(const Ink& ink);
void LoopOne(const Ink& ink);
void Shuffle(const Ink& ink);
void SpeakerLoud(const Ink& ink);
void SpeakerSoft(const Ink& ink);
void SpeakerMute(const Ink& ink);
void ListRows(const Ink& ink);
void Share(const Ink& ink);
void Clock(const Ink& ink);
void Gear(const Ink& ink);
void Heart(const Ink& ink);
void HeartOutline(const Ink& ink);
void ArrowRight(const Ink& ink);
void Close(const Ink& ink);
void Magnifier(const Ink& ink);
void PositionBar(const Ink& ink);

// Ratings.
void Star(const Ink& ink);
void HalfStar(const Ink& ink);
void StarOutline(const Ink& ink);
void Bullet(const Ink& ink);

// Small symbols for badges (drawn large: the badge scales them down).
void Check(const Ink& ink);
void Plus(const Ink& ink);
void Minus(const Ink& ink);
void Cross(const Ink& ink);
void Lock(const Ink& ink);
void Exclamation(const Ink& ink);
void Equals(const Ink& ink);
void Waves(const Ink& ink);

// Library kinds and sources.
void Note(const Ink& ink);
void DoubleNote(const Ink& ink);
void Broadcast(const Ink& ink);
void Disc(const Ink& ink);
void Playlist(const Ink& ink);
void SmartPlaylist(const Ink& ink);
void Bag(const Ink& ink);
void Folder(const Ink& ink);
void Turntable(const Ink& ink);
void Atom(const Ink& ink);
void Person(const Ink& ink);
void Composer(const Ink& ink);
void Guitar(const Ink& ink);
void Calendar(const Ink& ink);
void Film(const Ink& ink);
void Television(const Ink& ink);
void Microphone(const Ink& ink);
void Mortarboard(const Ink& ink);
void Book(const Ink& ink);

// Preferences panes.
void Sliders(const Ink& ink);
void Headphones(const Ink& ink);
void KioskScreen(const Ink& ink);
void Frames(const Ink& ink);
void Globe(const Ink& ink);
void TwoGears(const Ink& ink);

// A main glyph with a small round badge holding `symbol` at its lower right, cut free of it.
void WithBadge(const Ink& ink, Fn main, Fn symbol);
// `main` drawn smaller, centred (for kinds that get a ring drawn around them by their user).
void Inset(const Ink& ink, Fn main, double scale);

}  // namespace Glyph
