#pragma once
#include <QString>

// Mark-up and character references in the long text fields that the lyrics pane shows. Both work
// in one pass over the text, yet give what removing (or decoding) the first match and searching
// again from the start would give: pieces brought together by a removal are taken in turn.
namespace TagManager {

// Removes every "<…>" span: a "<", at least one character other than "<", then the first ">".
// "<<b>i>" ends empty; a "<" without a ">" after it, and "<>", stay.
QString StripTags(const QString& text);

// Decodes hexadecimal ("&#x41;") then decimal ("&#66;") references, then the named ones this
// pane knows (&lt; &gt; &amp; &ndash; &quot; &copy; &reg;), letter case ignored. A numeric
// reference that names no character (0, a surrogate, above U+10FFFF, "&#xzz;") becomes U+FFFD.
QString ReplaceHTMLcharacters(const QString& text);

}  // namespace TagManager
