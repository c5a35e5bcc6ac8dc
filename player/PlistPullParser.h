#pragma once
#include <QIODevice>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// Reads the elements of an XML property list one after another from a device, a block at a time:
// a library file of a million tracks is more than a gigabyte, and only the block being read and the
// element at hand are ever held. It reads UTF-8 (what property lists are written in), resolves the
// predefined and numeric entities and CDATA sections, passes over the declaration, the document
// type, comments and processing instructions, and tells a file that is not well-formed (a tag that
// closes another, a cut-off end, an unknown entity) with its line and column, as an XML reader does.
//
// Each element that NextStartElement starts is then read to its end by the caller: with ReadText,
// SkipElement, or NextStartElement until it gives false.
//
// It is our own rather than a general XML library because the player reads its whole library at
// every start: on a file of 1,000,000 tracks it takes 2.3 s of CPU, where expat takes 6.8 s and
// QXmlStreamReader 18 to 21 s (measured in one run). It knows only what property lists use, and
// hands out each text as UTF-8 bytes without making a QString of every key.
//
// Nothing in a file makes it hold more than a block and one element's text: a text longer than the
// limit given is cut there (TextCut says so, TextBytes gives its whole length) and the rest of the
// file is read on; text between elements, comments and attribute values are passed a block at a
// time; a name or declaration that would not fit in kMaxHeldBytes is an error.
//
// What XML does not allow but a reader can pass over (text that is not UTF-8, a control character
// such as NUL, text standing between two elements) is read as it stands; the first such place of
// the file is kept for the caller to tell (FirstOddity).
class PlistPullParser {
 public:
  // What the buffer may grow to for one name or declaration.
  static constexpr qsizetype kMaxHeldBytes = qsizetype(16) << 20;

  // A place in the file, counted from 1; the column in bytes.
  struct Place {
    qint64 line = 0;
    qint64 column = 0;
  };
  // The first thing read that XML does not allow, and where it stands.
  struct Oddity {
    Place place;
    QString what;
  };

  // A text of more than textLimit bytes is cut there.
  PlistPullParser(QIODevice& device, qsizetype textLimit);

  // Moves to the next element inside the current one: true when one starts (Name() says which);
  // false at the end of the current element, at the end of the file, or on an error.
  bool NextStartElement();
  // The element NextStartElement just started.
  std::string_view Name() const { return name_; }
  // Reads the text of the element just started, to its end; an element inside it is an error.
  // The text (UTF-8) stays valid until the next call.
  std::string_view ReadText();
  // Passes over the rest of the element just started, with all that it holds.
  void SkipElement();

  // Whether the text ReadText gave last was cut at the limit; its whole length in bytes; and where
  // that text starts (known only for a cut text).
  bool TextCut() const { return textCut_; }
  qint64 TextBytes() const { return textBytes_; }
  Place TextStart() const { return textStart_; }
  const std::optional<Oddity>& FirstOddity() const { return oddity_; }

  bool HasError() const { return !error_.isEmpty(); }
  QString ErrorString() const { return error_; }
  // Where reading stands (or stopped, on an error), counted from 1.
  qint64 LineNumber();
  qint64 ColumnNumber();

 private:
  bool Fill(qsizetype wanted);  // at least `wanted` bytes from pos_, unless the file ends first
  bool Ensure(qsizetype wanted) { return end_ - pos_ >= wanted || Fill(wanted); }
  qsizetype NameLength();                 // of the name that starts at pos_
  qsizetype Find(std::string_view what);  // offset from pos_ of `what`, refilling as needed; -1 at the end
  bool StartsWith(std::string_view what);
  bool SkipMarkup();  // at "<?" or "<!": passes over a declaration, comment or document type
  bool CheckEncoding(std::string_view declaration);  // of the XML declaration: UTF-8 only
  bool ReadStartTag();
  bool ReadEndTag();
  bool AppendText(qsizetype length);                // decodes entities and line ends of raw text into text_
  bool TakeText(qsizetype length, bool raw);        // the same (or as it stands), kept within the limit
  qsizetype HeldTextEnd() const;                    // how much of the held text can be decoded before more is read
  bool PassTo(std::string_view what, bool asText);  // past `what`, a block at a time
  bool PassTextBetweenElements(qsizetype length);
  void CheckCharacters(qsizetype length);  // of raw text at pos_: the first oddity
  void NoteOddity(qsizetype offset, const QString& what);
  Place PlaceAhead(qsizetype offset);  // of the byte `offset` past pos_
  Place PlaceAt(qint64 offset) const;
  void Fail(const QString& why);
  void CountLines();

  QIODevice& device_;
  std::vector<char> buffer_;
  qsizetype pos_ = 0, end_ = 0;
  bool atEnd_ = false;
  qint64 consumed_ = 0;                            // bytes of the file dropped from the front of the buffer
  qint64 line_ = 1, lineStart_ = 0, counted_ = 0;  // lines counted up to the file offset counted_
  bool started_ = false;                           // the root element has started
  bool emptyElement_ = false;                      // the element just started was written <name/>
  std::string name_;
  std::vector<std::string> open_;  // the elements started and not yet ended
  std::string text_;
  qsizetype textLimit_;
  bool textCut_ = false;
  qint64 textBytes_ = 0;
  Place textStart_;
  qint64 textStartOffset_ = 0;
  bool textStartPending_ = false;
  int skipping_ = 0;  // inside SkipElement: text between elements there is some value's
  std::optional<Oddity> oddity_;
  QString error_;
};

}  // namespace player
