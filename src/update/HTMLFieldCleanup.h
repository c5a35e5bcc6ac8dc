#pragma once
#include <QString>
#include <QStringView>

// Text clean-up the HTML field applies while it turns a note into plain text. Pure functions.
namespace HTMLFieldText {

// Named character entities replaced by their characters, one table row after another in a fixed
// order and letter case exact. Because "&amp;" is row 9, an escaped ampersand spelling a later row
// ("&amp;eacute;") is decoded twice, while one spelling an earlier row ("&amp;copy;") stays as that
// text. "&lt;", "&gt;" and numeric references are left for the renderer.
QString ReplaceEntities(const QString& text);

// The text with every tag removed: from each "<" through the first ">" after it. A ">" with no "<"
// before it stays; a "<" with no ">" after it, and everything from it on, stays as literal text.
QString StripHTML(QStringView text);
// The length StripHTML's result would have, without building it.
qsizetype StrippedLength(QStringView text);

// Every run of two or more spaces (character 32 only) collapsed to one; nothing trimmed.
QString RemoveExcessSpace(const QString& text);

}  // namespace HTMLFieldText
