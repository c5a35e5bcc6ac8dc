/*
 * Draws each symbol by painting simple Shape paths through an Ink, in design units whose y axis
 * points down. Many parts that join overlap by a few units, which keeps smoothed edges from
 * showing a seam. Erasing takes away whatever already lies on the painter, so a cutout comes after
 * the shape it cuts and before anything that must stay whole. Composite symbols call other glyphs
 * on a sub-box from Ink::Within, and WithBadge and Inset do the same with a glyph passed as a
 * function pointer.
 */
#include "Glyphs.h"

#include <cmath>

namespace Glyph {

namespace {
constexpr double kStroke = 8;  // the common line weight
}

void Play(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{28, 14}, {28, 86}, {86, 50}}));
}

void Pause(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(22, 16, 20, 68, 3));
  ink.Fill(Rect(58, 16, 20, 68, 3));
}

void Stop(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(20, 20, 60, 60, 6));
}

void FastForward(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{10, 22}, {10, 78}, {50, 50}}));
  ink.Fill(Polygon({{50, 22}, {50, 78}, {90, 50}}));
}

void Rewind(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{90, 22}, {90, 78}, {50, 50}}));
  ink.Fill(Polygon({{50, 22}, {50, 78}, {10, 50}}));
}

void Info(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Circle(50, 50, 40), kStroke);
  ink.Fill(Circle(50, 30, 6.5));
  ink.Fill(Rect(44, 42, 12, 32, 2));
}

void Loop(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Rect(14, 30, 72, 42, 20), kStroke);
  // Two gaps with arrowheads: the loop runs clockwise.
  ink.Erase(Rect(52, 20, 16, 20));
  ink.Erase(Rect(32, 62, 16, 20));
  // The heads go on after the gaps, or the erasing would cut them. A tip at 70 and a length of 16
  // put the base at 54, two units past the gap's start at 52, so clear ground parts tail and head.
  ink.Fill(ArrowHead(70, 30, 0, 16, 22));
  ink.Fill(ArrowHead(30, 72, 180, 16, 22));
}

void LoopOne(const Ink& ink) {
  using namespace Shape;
  Loop(ink);
  // The loop's middle is 30 + 42 / 2 = 51, hence 51 and not 50.
  ink.Fill(Text(QStringLiteral("1"), 50, 51, 26));
}

void Shuffle(const Ink& ink) {
  using namespace Shape;
  QPainterPath a(QPointF(10, 30));
  a.lineTo(24, 30);
  a.cubicTo(48, 30, 50, 70, 74, 70);
  QPainterPath b(QPointF(10, 70));
  b.lineTo(24, 70);
  b.cubicTo(48, 70, 50, 30, 74, 30);
  ink.Stroke(b, kStroke, 1.0, Qt::FlatCap);
  // Lift the second stroke off the first where they cross.
  ink.EraseStroke(a, kStroke + 8, Qt::FlatCap);
  // The erased band is 16 wide and this stroke 8, which leaves 4 clear units on either side. Both
  // strokes end at x = 74, where the heads, with their base at 92 - 20 = 72, cover the flat ends.
  ink.Stroke(a, kStroke, 1.0, Qt::FlatCap);
  ink.Fill(ArrowHead(92, 30, 0, 20, 24));
  ink.Fill(ArrowHead(92, 70, 0, 20, 24));
}

namespace {
void SpeakerBody(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(8, 37, 16, 26, 2));
  ink.Fill(Polygon({{22, 37}, {46, 16}, {46, 84}, {22, 63}}));
}
void SpeakerWaves(const Ink& ink, int count) {
  using namespace Shape;
  // The radii are 16, 30 and 44 about the cone's mouth. The third wave ends at 46 + 44 + 3.5 =
  // 93.5, so a fourth would leave the design box.
  for (int i = 0; i < count; ++i) ink.Stroke(Arc(46, 50, 16 + 14 * i, -45, 90), 7);
}
}  // namespace

void SpeakerLoud(const Ink& ink) {
  SpeakerBody(ink);
  SpeakerWaves(ink, 3);
}

void SpeakerSoft(const Ink& ink) {
  SpeakerBody(ink);
  SpeakerWaves(ink, 1);
}

void SpeakerMute(const Ink& ink) {
  using namespace Shape;
  SpeakerBody(ink);
  ink.Stroke(Line(60, 38, 84, 62), 7);
  ink.Stroke(Line(60, 62, 84, 38), 7);
}

void ListRows(const Ink& ink) {
  using namespace Shape;
  for (int i = 0; i < 3; ++i) {
    // Rows start at 18, 42 and 66. The bar is 8 high against the square's 16, so an offset of 4
    // centres it.
    const double y = 18 + 24 * i;
    ink.Fill(Rect(10, y, 16, 16, 3));
    ink.Fill(Rect(34, y + 4, 56, 8, 4));
  }
}

void Share(const Ink& ink) {
  using namespace Shape;
  // The outline stays open from x = 36 to 64 so that the arrow's shaft at 50 passes through
  // without touching it.
  QPainterPath box(QPointF(36, 40));
  box.lineTo(20, 40);
  box.lineTo(20, 88);
  box.lineTo(80, 88);
  box.lineTo(80, 40);
  box.lineTo(64, 40);
  ink.Stroke(box, kStroke, 1.0, Qt::FlatCap, Qt::MiterJoin);
  ink.Stroke(Line(50, 64, 50, 22), kStroke, 1.0, Qt::FlatCap);
  // An angle of 90 points up. The base lies at 6 + 20 = 26, so the shaft's flat end at 22 is
  // hidden inside the head.
  ink.Fill(ArrowHead(50, 6, 90, 20, 30));
}

void Clock(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Circle(50, 50, 40), kStroke);
  ink.Stroke(Line(50, 50, 50, 24), 7);
  ink.Stroke(Line(50, 50, 68, 60), 7);
  ink.Fill(Circle(50, 50, 6));
}

void Gear(const Ink& ink) {
  using namespace Shape;
  // The qualifier is needed: inside this namespace a plain Gear means the glyph, which hides the
  // path builder despite the using directive. Heart and Star are in the same position.
  ink.Fill(Shape::Gear(50, 50, 30, 8, 12));
  ink.Erase(Circle(50, 50, 12));
}

void Heart(const Ink& ink) { ink.Fill(Shape::Heart(QRectF(6, 8, 88, 86))); }

// The box is 4 units smaller on each side than the one in Heart, half the line weight, so the
// outline's outer edge matches the filled heart.
void HeartOutline(const Ink& ink) { ink.Stroke(Shape::Heart(QRectF(10, 12, 80, 78)), kStroke); }

// The message overlay's buttons: the overlay draws its own disc and cuts the symbol's dark
// pixels out of it, so these are bare dark symbols on a clear ground, a little bolder than the
// family because the disc is drawn small.
void ArrowRight(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(16, 42, 44, 16, 3));
  ink.Fill(Polygon({{50, 20}, {84, 50}, {50, 80}}));
}

void Close(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Line(28, 28, 72, 72), 15);
  ink.Stroke(Line(28, 72, 72, 28), 15);
}

void Magnifier(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Circle(42, 42, 26), 9);
  // The handle starts about 28 units from the lens centre, inside the ring's band of 21.5 to 30.5,
  // so no gap opens between them.
  ink.Stroke(Line(62, 62, 86, 86), 13);
}

void PositionBar(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(8, 45, 84, 10, 5));
  ink.Fill(Circle(40, 50, 14));
}

void Star(const Ink& ink) { ink.Fill(Shape::Star(50, 54, 46, 19)); }

// Clips the path instead of erasing the right half, so nothing else on the painter is touched. The
// numbers must stay equal to those in Star, or half and whole stars no longer line up.
void HalfStar(const Ink& ink) {
  QPainterPath left;
  left.addRect(0, 0, 50, 100);
  ink.Fill(Shape::Star(50, 54, 46, 19).intersected(left));
}

void StarOutline(const Ink& ink) { ink.Stroke(Shape::Star(50, 55, 40, 17), 6, 1.0, Qt::RoundCap, Qt::RoundJoin); }

void Bullet(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(50, 50, 10));
}

void Check(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Polyline({{20, 52}, {42, 74}, {82, 28}}), 14);
}

void Plus(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(42, 16, 16, 68, 3));
  ink.Fill(Rect(16, 42, 68, 16, 3));
}

void Minus(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(16, 42, 68, 16, 3));
}

void Cross(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Line(24, 24, 76, 76), 15);
  ink.Stroke(Line(24, 76, 76, 24), 15);
}

void Lock(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Arc(50, 40, 18, 0, 180), 10, 1.0, Qt::FlatCap);
  // The legs carry the arc's ends from y = 40 down to 50, two units into the body that is filled
  // next.
  ink.Stroke(Line(32, 40, 32, 50), 10, 1.0, Qt::FlatCap);
  ink.Stroke(Line(68, 40, 68, 50), 10, 1.0, Qt::FlatCap);
  ink.Fill(Rect(20, 48, 60, 40, 6));
  // The keyhole must follow the body it cuts. On an inverted ink, as in a badge, the body is cut
  // out and the keyhole is painted black.
  ink.Erase(Circle(50, 64, 6));
  ink.Erase(Rect(47, 64, 6, 14));
}

void Exclamation(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{40, 12}, {60, 12}, {56, 64}, {44, 64}}));
  ink.Fill(Circle(50, 80, 9));
}

void Equals(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(18, 28, 64, 15, 3));
  ink.Fill(Rect(18, 57, 64, 15, 3));
}

void Waves(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(50, 50, 9));
  for (int i = 0; i < 2; ++i) {
    const double r = 22 + 16 * i;
    ink.Stroke(Arc(50, 50, r, -40, 80), 9);
    // Starting at 180 - 40 = 140 makes the left arc the mirror image of the right one.
    ink.Stroke(Arc(50, 50, r, 140, 80), 9);
  }
}

void Note(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Ellipse(36, 74, 17, 12, -22));
  ink.Fill(Rect(45, 14, 8, 62));
  // The flag starts and closes on the stem's right edge, 45 + 8 = 53.
  QPainterPath flag(QPointF(53, 14));
  flag.cubicTo(60, 30, 82, 32, 76, 58);
  flag.cubicTo(74, 42, 62, 38, 53, 36);
  flag.closeSubpath();
  ink.Fill(flag);
}

void DoubleNote(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Ellipse(27, 78, 14, 10, -22));
  ink.Fill(Ellipse(71, 70, 14, 10, -22));
  ink.Fill(Rect(35, 22, 7, 56));
  ink.Fill(Rect(79, 14, 7, 56));
  // The beam slants up by 10 units and covers the tops of both stems, whose heights differ by 8
  // like the heads below them.
  ink.Fill(Polygon({{35, 22}, {86, 12}, {86, 26}, {35, 36}}));
}

void Broadcast(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(50, 50, 8));
  for (int i = 0; i < 3; ++i) {
    // The radii are 20, 33 and 46. With half the line weight the last ring reaches 49.5 from the
    // centre, almost the edge of the box.
    const double r = 20 + 13 * i;
    ink.Stroke(Arc(50, 50, r, -42, 84), 7);
    ink.Stroke(Arc(50, 50, r, 138, 84), 7);
  }
}

void Disc(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(50, 50, 42));
  ink.Erase(Circle(50, 50, 8));
  ink.EraseStroke(Circle(50, 50, 17), 3);
  ink.EraseStroke(Arc(50, 50, 32, 100, 60), 3);
}

void Playlist(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(10, 16, 60, 9, 4));
  ink.Fill(Rect(10, 36, 60, 9, 4));
  // The last bar stops at 46 to leave room for the note, whose box starts at 50.
  ink.Fill(Rect(10, 56, 36, 9, 4));
  Note(ink.Within(QRectF(50, 44, 48, 52)));
}

void SmartPlaylist(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(10, 16, 60, 9, 4));
  ink.Fill(Rect(10, 36, 60, 9, 4));
  ink.Fill(Rect(10, 56, 30, 9, 4));
  Gear(ink.Within(QRectF(46, 46, 50, 50)));
}

void Bag(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Arc(50, 36, 15, 0, 180), 7, 1.0, Qt::FlatCap);
  ink.Fill(Polygon({{16, 34}, {84, 34}, {88, 90}, {12, 90}}));
  // The holes sit at 50 - 15 and 50 + 15, right below the two ends of the handle.
  ink.Erase(Circle(35, 44, 4));
  ink.Erase(Circle(65, 44, 4));
}

void Folder(const Ink& ink) {
  using namespace Shape;
  QPainterPath p(QPointF(10, 22));
  p.lineTo(40, 22);
  p.lineTo(48, 30);
  p.lineTo(90, 30);
  p.lineTo(90, 82);
  p.lineTo(10, 82);
  p.closeSubpath();
  ink.Fill(p);
  ink.Erase(Rect(10, 38, 80, 4));
}

void Turntable(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(42, 56, 36));
  ink.Erase(Circle(42, 56, 6));
  ink.EraseStroke(Circle(42, 56, 16), 3);
  ink.EraseStroke(Circle(42, 56, 28), 2.5);
  // The arm comes after the grooves, or their erasing would cut it. It ends about 28 units from
  // the record's centre, on the outer groove.
  ink.Stroke(Polyline({{86, 12}, {86, 52}, {66, 70}}), 6);
  ink.Fill(Circle(86, 12, 7));
}

void Atom(const Ink& ink) {
  using namespace Shape;
  // Turns of 0, 60 and 120 degrees are enough, as an ellipse repeats itself after 180.
  for (int i = 0; i < 3; ++i) ink.Stroke(Ellipse(50, 50, 42, 15, 60.0 * i), 5.5);
  ink.Fill(Circle(50, 50, 9));
}

void Person(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Circle(50, 30, 18));
  QPainterPath body(QPointF(12, 92));
  body.cubicTo(12, 64, 30, 54, 50, 54);
  body.cubicTo(70, 54, 88, 64, 88, 92);
  body.closeSubpath();
  ink.Fill(body);
}

void Composer(const Ink& ink) {
  // The box is 70 by 88, so the figure comes out narrower than in Person and leaves the upper
  // right corner to the note.
  Person(ink.Within(QRectF(0, 12, 70, 88)));
  Note(ink.Within(QRectF(56, 0, 44, 56)));
}

void Guitar(const Ink& ink) {
  using namespace Shape;
  // Uniting the circles matters: both added to one path would leave a hole where they overlap
  // under the default odd-even fill.
  QPainterPath body = Circle(36, 66, 25).united(Circle(55, 47, 18));
  ink.Fill(body);
  ink.Erase(Circle(40, 62, 7));
  ink.Stroke(Line(48, 54, 84, 18), 9, 1.0, Qt::FlatCap);
  ink.Fill(Ellipse(88, 14, 9, 6, -45));
  ink.Stroke(Line(22, 78, 32, 88), 4, 1.0, Qt::FlatCap);
}

void Calendar(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Rect(14, 22, 72, 66, 6), 7);
  ink.Fill(Rect(14, 22, 72, 18, 6));
  ink.Stroke(Line(32, 12, 32, 28), 7);
  ink.Stroke(Line(68, 12, 68, 28), 7);
  // Columns start at 26, 44 and 62, the last ending at 74, which leaves 8.5 units to the frame's
  // inner edge on both sides.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) ink.Fill(Rect(26 + 18 * c, 50 + 16 * r, 12, 10, 2));
}

void Film(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(8, 18, 84, 64, 5));
  for (int i = 0; i < 6; ++i) {
    // The holes run from 14 to 79 + 7 = 86, 6 units inside the strip at either end.
    ink.Erase(Rect(14 + 13 * i, 23, 7, 7, 1.5));
    ink.Erase(Rect(14 + 13 * i, 70, 7, 7, 1.5));
  }
  ink.Erase(Rect(16, 36, 30, 28, 3));
  ink.Erase(Rect(54, 36, 30, 28, 3));
}

void Television(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Rect(10, 16, 80, 56, 8), 8);
  ink.Fill(Rect(46, 72, 8, 10));
  ink.Fill(Rect(28, 82, 44, 7, 3.5));
}

void Microphone(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(38, 8, 24, 48, 12));
  // Angles run counter-clockwise, so 180 plus 180 is the lower half, a cradle whose lowest point,
  // 44 + 22 = 66, meets the stem.
  ink.Stroke(Arc(50, 44, 22, 180, 180), 7, 1.0, Qt::FlatCap);
  ink.Fill(Rect(46, 66, 8, 16));
  ink.Fill(Rect(32, 82, 36, 8, 4));
}

void Mortarboard(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{50, 16}, {94, 36}, {50, 56}, {6, 36}}));
  QPainterPath cap(QPointF(26, 46));
  cap.lineTo(26, 68);
  cap.cubicTo(40, 80, 60, 80, 74, 68);
  cap.lineTo(74, 46);
  // This point lies 2 units below the board's corner at 56, so a thin clear line parts cap and
  // board.
  cap.lineTo(50, 58);
  cap.closeSubpath();
  ink.Fill(cap);
  ink.Stroke(Line(86, 40, 86, 70), 4, 1.0, Qt::FlatCap);
  ink.Fill(Circle(86, 72, 5));
}

void Book(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Polygon({{6, 22}, {47, 28}, {47, 86}, {6, 80}}));
  ink.Fill(Polygon({{53, 28}, {94, 22}, {94, 80}, {53, 86}}));
  for (int i = 0; i < 3; ++i) {
    // The text lines slope with the page tops, and the second set mirrors the first about x = 50.
    ink.EraseStroke(Line(14, 38 + 12 * i, 40, 42 + 12 * i), 3);
    ink.EraseStroke(Line(60, 42 + 12 * i, 86, 38 + 12 * i), 3);
  }
}

void Sliders(const Ink& ink) {
  using namespace Shape;
  // One knob height per track; the loop below reads as many entries as it draws tracks.
  const double knobs[] = {34, 64, 46};
  for (int i = 0; i < 3; ++i) {
    const double x = 24 + 26 * i;
    ink.Stroke(Line(x, 12, x, 88), 6);
    ink.Fill(Circle(x, knobs[i], 11));
  }
}

void Headphones(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Arc(50, 56, 34, 0, 180), 8, 1.0, Qt::FlatCap);
  ink.Stroke(Line(16, 56, 16, 64), 8, 1.0, Qt::FlatCap);
  ink.Stroke(Line(84, 56, 84, 64), 8, 1.0, Qt::FlatCap);
  ink.Fill(Rect(10, 54, 20, 34, 6));
  ink.Fill(Rect(70, 54, 20, 34, 6));
}

void KioskScreen(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Rect(8, 12, 84, 58, 6), 7);
  ink.Fill(Rect(44, 70, 12, 12));
  ink.Fill(Rect(28, 82, 44, 7, 3.5));
  Lock(ink.Within(QRectF(34, 20, 32, 44)));
}

void Frames(const Ink& ink) {
  using namespace Shape;
  ink.Fill(Rect(8, 12, 56, 44, 5), 0.45);
  // Clears half a unit more than the front frame's outer edge, which starts at 34 - 3.5 = 30.5, so
  // the back panel shows neither through the frame nor around it.
  ink.Erase(Rect(30, 38, 62, 50, 6));
  ink.Stroke(Rect(34, 42, 54, 42, 5), 7);
  // Painted over the panel's 0.45, an opacity of 0.8 adds up to 0.8 + 0.2 * 0.45 = 0.89, so the
  // triangle stands out from it.
  ink.Fill(Polygon({{48, 28}, {62, 20}, {62, 36}}), 0.8);
}

void Globe(const Ink& ink) {
  using namespace Shape;
  ink.Stroke(Circle(50, 50, 40), 7);
  ink.Stroke(Ellipse(50, 50, 17, 40), 6);
  ink.Stroke(Line(12, 50, 88, 50), 6, 1.0, Qt::FlatCap);
  // From 55 to 125 degrees this arc passes over the top of its circle, at y = 100 - 62 = 38. The
  // next one mirrors it, with its lowest point at 62.
  ink.Stroke(Arc(50, 100, 62, 55, 70), 5, 1.0, Qt::FlatCap);
  ink.Stroke(Arc(50, 0, 62, 235, 70), 5, 1.0, Qt::FlatCap);
}

void TwoGears(const Ink& ink) {
  using namespace Shape;
  // Tooth tips reach 31 units here and 20 on the small gear, while the centres are about 49.5
  // apart. Enlarging or moving either gear can run the teeth together.
  ink.Fill(Shape::Gear(40, 60, 22, 8, 9));
  ink.Erase(Circle(40, 60, 9));
  ink.Fill(Shape::Gear(76, 26, 13, 6, 7));
  ink.Erase(Circle(76, 26, 5));
}

// Erasing a radius of 27 before filling one of 22 leaves a clear ring of 5 units around the badge.
// The symbol's box is centred on the disc at 58 + 16 = 74, and its inverted ink cuts the symbol
// out of the black.
void WithBadge(const Ink& ink, Fn main, Fn symbol) {
  using namespace Shape;
  main(ink.Within(QRectF(0, 0, 88, 88)));
  ink.Erase(Circle(74, 74, 27));
  ink.Fill(Circle(74, 74, 22));
  symbol(ink.Within(QRectF(58, 58, 32, 32), true));
}

// A scale of 0.8 gives a side of 80 placed at 10. Above 1 the glyph would spill over the box.
void Inset(const Ink& ink, Fn main, double scale) {
  const double side = 100 * scale, at = (100 - side) / 2;
  main(ink.Within(QRectF(at, at, side, side)));
}

}  // namespace Glyph
