#pragma once
#include <QIODevice>
#include <QString>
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
class PlistPullParser {
 public:
  explicit PlistPullParser(QIODevice& device);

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
  bool AppendText(qsizetype length);  // decodes entities and line ends of raw text into text_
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
  QString error_;
};

}  // namespace player
