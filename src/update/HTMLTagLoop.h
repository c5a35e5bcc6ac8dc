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
void RunTagLoop(QString text, double textSize, HTMLRendering& out);

}  // namespace HTMLFieldText
