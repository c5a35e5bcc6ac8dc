#pragma once
#include <QFont>
#include <QPixmap>
#include <QString>

// The speaker sign beside the master slider: the font's own character where the font has it,
// otherwise a small drawn speaker of the same height.
namespace SpeakerGlyph {

QString Text();  // the speaker character
bool FontHasIt(const QFont& font);
QPixmap Icon(int height, const QColor& colour);

}  // namespace SpeakerGlyph
