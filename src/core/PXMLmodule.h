#pragma once
#include <QString>
#include <QVariant>

// Tagged text: fields written as "<tag>value</tag>", the form of every player reply and of several
// web replies. Nothing is escaped on writing and nothing decoded on reading. Tag names are matched
// without regard to letter case; an opening tag with attributes ("<tag kind=x>") is not a match.
//
// The readers answer "nil" (no value) as a null QString and a present but empty value as an empty,
// non-null QString, so callers that care can tell them apart with isNull(); callers that do not
// simply use the text, and nil reads as the empty text.
namespace PXMLmodule {

// The value of the first complete field named `tag`: the text between the first opening tag and the
// next closing tag after it. Null when the opening tag or that closing tag is missing.
QString GetPXML(const QString& text, const QString& tag);

// Field number `n` when the text is cut at every opening tag of `tag`: piece 1 is the text before the
// first opening tag, piece k + 1 follows the k-th one. The piece is cut at its first closing tag, or
// kept whole when it has none. Never null: a number beyond the pieces (or below 1) gives "".
QString GetPXML(const QString& text, const QString& tag, int n);

// One complete field: "<tag>" + value + "</tag>". Writing back a value read with the first-field
// reader rebuilds that field character for character.
QString PXML(const QString& value, const QString& tag);
QString PXML(const QVariant& value, const QString& tag);

// The player's replies write "&" and "<" inside a value as "&amp;" and "&lt;", so that no value can
// hold a tag a reader would take for a field of its own. Escape writes that form; Unescape undoes
// it in one pass ("&amp;lt;" gives "&lt;"), leaving any other "&" as it is.
QString Escape(const QString& value);
QString Unescape(const QString& value);

}  // namespace PXMLmodule
