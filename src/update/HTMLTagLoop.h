#pragma once
#include <QString>

#include "update/HTMLFieldRender.h"

namespace HTMLFieldText {

// The renderer's tag loop. Each pass takes the first "<" of the text: the tag through the first ">"
// after it is removed; an image tag leaves a text that stands for it; an element whose closing tag
// ("</" and its name, as a prefix) follows loses that closing tag and records its run, the content
// staying in place for later passes. Offsets are those of the final text, since every tag before
// the current one is gone. A "<" with no ">" after it ends the loop, the rest staying literal.
// Fills out.text, out.runs and the body colours.
//
// Looking for a closing tag costs a pass over the text after the tag, so a note of thousands of
// tags nested, or never closed, would cost the square of its length. Two bounds keep the loop
// linear, far beyond what any real note uses: an element is not looked for a closing tag (it is
// removed as an unclosed one, its closing tag later as a stray one) while kMaxOpenElements elements
// are open where it starts, nor when a tag of its name (letter case ignored) has already found
// none, nor at all once tags of kMaxUnclosedNames different names have found none.
inline constexpr int kMaxOpenElements = 32;
inline constexpr int kMaxUnclosedNames = 32;
void RunTagLoop(QString text, double textSize, HTMLRendering& out);

}  // namespace HTMLFieldText
