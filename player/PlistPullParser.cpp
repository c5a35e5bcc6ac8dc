#include "player/PlistPullParser.h"

#include <algorithm>
#include <cstring>

namespace player {

namespace {

// Blocks read at a time; a single element's text longer than this grows the buffer to fit it.
constexpr qsizetype kBlockBytes = 1 << 20;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool EndsName(char c) { return IsXmlSpace(c) || c == '>' || c == '/'; }

void AppendCodePoint(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// The character a numeric reference ("#65", "#x41") names; 0 when it names none XML allows.
char32_t CharacterReference(std::string_view ref) {
  const bool hex = ref.size() > 1 && (ref[1] == 'x');
  const std::string_view digits = ref.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return 0;
  char32_t code = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return 0;
    code = code * (hex ? 16 : 10) + char32_t(digit);
  }
  const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                       (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  return allowed ? code : 0;
}

}  // namespace

PlistPullParser::PlistPullParser(QIODevice& device) : device_(device) {
  // A small file gets a buffer of its size; the block size bounds it for any other.
  const qint64 size = device.isSequential() ? kBlockBytes : device.size() - device.pos() + 1;
  buffer_.resize(size_t(std::clamp<qint64>(size, 4096, kBlockBytes)));
}

bool PlistPullParser::Fill(qsizetype wanted) {
  while (end_ - pos_ < wanted && !atEnd_) {
    if (pos_ > 0) {
      CountLines();  // the lines of the part dropped are counted before it goes
      std::memmove(buffer_.data(), buffer_.data() + pos_, size_t(end_ - pos_));
      consumed_ += pos_;
      end_ -= pos_;
      pos_ = 0;
    }
    if (end_ == qsizetype(buffer_.size())) buffer_.resize(buffer_.size() * 2);
    const qint64 got = device_.read(buffer_.data() + end_, qint64(buffer_.size()) - end_);
    if (got < 0) {
      Fail(QStringLiteral("the file could not be read: %1").arg(device_.errorString()));
      atEnd_ = true;
    } else if (got == 0) {
      atEnd_ = true;
    }
    end_ += qsizetype(std::max<qint64>(got, 0));
  }
  return end_ - pos_ >= wanted;
}

qsizetype PlistPullParser::Find(std::string_view what) {
  qsizetype from = 0;
  for (;;) {
    const std::string_view have(buffer_.data() + pos_ + from, size_t(end_ - pos_ - from));
    const size_t at = have.find(what);
    if (at != std::string_view::npos) return from + qsizetype(at);
    // Not in what is held: look again in more, from where a partial match could begin.
    from = std::max<qsizetype>(0, end_ - pos_ - qsizetype(what.size()) + 1);
    if (atEnd_) return -1;
    Fill(end_ - pos_ + 1);
  }
}

bool PlistPullParser::StartsWith(std::string_view what) {
  return Ensure(qsizetype(what.size())) && std::string_view(buffer_.data() + pos_, what.size()) == what;
}

void PlistPullParser::Fail(const QString& why) {
  if (error_.isEmpty()) error_ = why;
  atEnd_ = true;
}

void PlistPullParser::CountLines() {
  for (qint64 at = counted_; at < consumed_ + pos_; ++at) {
    const char* p =
        static_cast<const char*>(std::memchr(buffer_.data() + (at - consumed_), '\n', size_t(consumed_ + pos_ - at)));
    if (!p) break;
    at = consumed_ + (p - buffer_.data());
    ++line_;
    lineStart_ = at + 1;
  }
  counted_ = consumed_ + pos_;
}

qint64 PlistPullParser::LineNumber() {
  CountLines();
  return line_;
}

qint64 PlistPullParser::ColumnNumber() {
  CountLines();
  return consumed_ + pos_ - lineStart_ + 1;
}

bool PlistPullParser::SkipMarkup() {
  std::string_view close = "?>";
  if (StartsWith("<!--")) {
    close = "-->";
  } else if (StartsWith("<![CDATA[")) {
    close = "]]>";
  } else if (StartsWith("<!")) {
    // A document type: its internal part in brackets may hold '>'.
    int depth = 0;
    for (;;) {
      if (!Ensure(1)) {
        Fail(QStringLiteral("Premature end of document."));
        return false;
      }
      const char c = buffer_[size_t(pos_++)];
      depth += c == '[' ? 1 : c == ']' ? -1 : 0;
      if (c == '>' && depth <= 0) return true;
    }
  }
  const qsizetype at = Find(close);
  if (at < 0) {
    Fail(QStringLiteral("Premature end of document."));
    return false;
  }
  const std::string_view markup(buffer_.data() + pos_, size_t(at));
  if (!started_ && markup.substr(0, 6) == "<?xml " && !CheckEncoding(markup)) return false;
  pos_ += at + qsizetype(close.size());
  return true;
}

bool PlistPullParser::CheckEncoding(std::string_view declaration) {
  const size_t key = declaration.find("encoding");
  const size_t open = declaration.find_first_of("\"'", key);
  if (key == std::string_view::npos || open == std::string_view::npos) return true;  // UTF-8 unless said
  const size_t close = declaration.find(declaration[open], open + 1);
  const QString encoding = QString::fromLatin1(declaration.substr(open + 1, close - open - 1)).toLower();
  if (encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")) return true;
  Fail(QStringLiteral("the file is written in %1; only UTF-8 is read").arg(encoding.toUpper()));
  return false;
}

qsizetype PlistPullParser::NameLength() {
  qsizetype n = 0;
  for (;;) {
    const char* const from = buffer_.data() + pos_;
    const qsizetype held = end_ - pos_;
    while (n < held && !EndsName(from[n])) ++n;
    if (n < held || !Fill(n + 1)) return n;
  }
}

bool PlistPullParser::ReadStartTag() {
  ++pos_;  // '<'
  const qsizetype n = NameLength();
  if (n == 0) {
    Fail(QStringLiteral("A tag holds no element name."));
    return false;
  }
  name_.assign(buffer_.data() + pos_, size_t(n));
  pos_ += n;
  // Attributes are passed over; a quoted value may hold '>' or '/'.
  for (;;) {
    if (!Ensure(1)) {
      Fail(QStringLiteral("Premature end of document."));
      return false;
    }
    const char c = buffer_[size_t(pos_)];
    if (c == '>') {
      ++pos_;
      emptyElement_ = false;
      break;
    }
    if (c == '/') {
      if (!StartsWith("/>")) {
        Fail(QStringLiteral("Expected '>' after '/' in the tag <%1>.").arg(QString::fromUtf8(name_)));
        return false;
      }
      pos_ += 2;
      emptyElement_ = true;
      break;
    }
    if (c == '"' || c == '\'') {
      ++pos_;
      const qsizetype at = Find(std::string_view(&c, 1));
      if (at < 0) {
        Fail(QStringLiteral("Premature end of document."));
        return false;
      }
      pos_ += at + 1;
      continue;
    }
    ++pos_;
  }
  open_.push_back(name_);
  started_ = true;
  return true;
}

bool PlistPullParser::ReadEndTag() {
  pos_ += 2;  // "</"
  // Nearly always the tag ends the element open, written as "</name>": seen at once.
  if (!open_.empty()) {
    const std::string& open = open_.back();
    const auto length = qsizetype(open.size());
    if (Ensure(length + 1) && buffer_[size_t(pos_ + length)] == '>' &&
        std::memcmp(buffer_.data() + pos_, open.data(), open.size()) == 0) {
      pos_ += length + 1;
      open_.pop_back();
      return true;
    }
  }
  const qsizetype n = NameLength();
  const std::string_view name(buffer_.data() + pos_, size_t(n));
  if (open_.empty() || open_.back() != name) {
    Fail(QStringLiteral("Opening and ending tag mismatch."));
    return false;
  }
  pos_ += n;
  while (Ensure(1) && IsXmlSpace(buffer_[size_t(pos_)])) ++pos_;
  if (!Ensure(1) || buffer_[size_t(pos_)] != '>') {
    Fail(atEnd_ && error_.isEmpty()
             ? QStringLiteral("Premature end of document.")
             : QStringLiteral("Expected '>' to end the tag </%1>.").arg(QString::fromUtf8(open_.back())));
    return false;
  }
  ++pos_;
  open_.pop_back();
  return true;
}

bool PlistPullParser::NextStartElement() {
  if (emptyElement_) {
    emptyElement_ = false;
    open_.pop_back();
    return false;
  }
  while (!HasError()) {
    const qsizetype at = Find("<");
    if (at < 0) {
      if (!open_.empty() || !started_) Fail(QStringLiteral("Premature end of document."));
      return false;
    }
    // Text between elements is passed over; before the first element only white space may stand.
    if (!started_) {
      if (consumed_ + pos_ == 0 && (StartsWith("\xFF\xFE") || StartsWith("\xFE\xFF"))) {
        Fail(QStringLiteral("the file is written in UTF-16; only UTF-8 is read"));
        return false;
      }
      for (qsizetype i = 0; i < at; ++i) {
        const char c = buffer_[size_t(pos_ + i)];
        const bool byteOrderMark = consumed_ + pos_ + i < 3 && (c == '\xEF' || c == '\xBB' || c == '\xBF');
        if (!IsXmlSpace(c) && !byteOrderMark) {
          pos_ += i;
          Fail(QStringLiteral("Start tag expected."));
          return false;
        }
      }
    }
    pos_ += at;
    if (!Ensure(2)) {
      Fail(QStringLiteral("Premature end of document."));
      return false;
    }
    const char next = buffer_[size_t(pos_ + 1)];
    if (next == '/') {
      ReadEndTag();
      return false;
    }
    if (next == '?' || next == '!') {
      if (!SkipMarkup()) return false;
      continue;
    }
    return ReadStartTag();
  }
  return false;
}

bool PlistPullParser::AppendText(qsizetype length) {
  const char* p = buffer_.data() + pos_;
  const char* const stop = p + length;
  while (p < stop) {
    const char* special = p;
    while (special < stop && *special != '&' && *special != '\r') ++special;
    text_.append(p, size_t(special - p));
    p = special;
    if (p == stop) break;
    if (*p == '\r') {  // line ends read as a single line feed
      text_ += '\n';
      p += p + 1 < stop && p[1] == '\n' ? 2 : 1;
      continue;
    }
    const char* semicolon = static_cast<const char*>(std::memchr(p, ';', size_t(stop - p)));
    const std::string_view ref = semicolon ? std::string_view(p + 1, size_t(semicolon - p - 1)) : std::string_view();
    if (ref == "lt") {
      text_ += '<';
    } else if (ref == "gt") {
      text_ += '>';
    } else if (ref == "amp") {
      text_ += '&';
    } else if (ref == "quot") {
      text_ += '"';
    } else if (ref == "apos") {
      text_ += '\'';
    } else if (const char32_t code = ref.size() > 1 && ref[0] == '#' ? CharacterReference(ref) : 0) {
      AppendCodePoint(text_, code);
    } else {
      pos_ += p - (buffer_.data() + pos_);
      Fail(QStringLiteral("Entity '%1' not declared.").arg(QString::fromUtf8(ref.data(), qsizetype(ref.size()))));
      return false;
    }
    p = semicolon + 1;
  }
  pos_ += length;
  return true;
}

std::string_view PlistPullParser::ReadText() {
  text_.clear();
  if (emptyElement_) {
    emptyElement_ = false;
    open_.pop_back();
    return text_;
  }
  while (!HasError()) {
    const qsizetype at = Find("<");
    if (at < 0) {
      Fail(QStringLiteral("Premature end of document."));
      break;
    }
    if (!AppendText(at) || !Ensure(2)) {
      Fail(QStringLiteral("Premature end of document."));
      break;
    }
    const char next = buffer_[size_t(pos_ + 1)];
    if (next == '/') {
      ReadEndTag();
      break;
    }
    if (StartsWith("<![CDATA[")) {
      pos_ += 9;
      const qsizetype close = Find("]]>");
      if (close < 0) {
        Fail(QStringLiteral("Premature end of document."));
        break;
      }
      text_.append(buffer_.data() + pos_, size_t(close));
      pos_ += close + 3;
    } else if (next == '?' || next == '!') {
      if (!SkipMarkup()) break;
    } else {
      Fail(QStringLiteral("Expected character data."));
    }
  }
  return text_;
}

void PlistPullParser::SkipElement() {
  if (emptyElement_) {
    emptyElement_ = false;
    open_.pop_back();
    return;
  }
  const size_t depth = open_.size();
  while (!HasError() && open_.size() >= depth) {
    NextStartElement();
  }
}

}  // namespace player
