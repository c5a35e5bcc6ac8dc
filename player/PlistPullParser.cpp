#include "player/PlistPullParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace player {

namespace {

// Blocks read at a time. Texts, comments and attribute values are read through a block at a time;
// only a name or the declaration grows the buffer, up to kMaxHeldBytes.
constexpr qsizetype kBlockBytes = 1 << 20;
// The longest entity reference ("&#x0010FFFF;"): a '&' this close to the end of what is held may
// begin one that the next block ends.
constexpr qsizetype kLongestReference = 12;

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

// How many bytes of a UTF-8 sequence start with this lead byte; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The bytes a sequence's second byte may take after its lead: narrower after E0, ED, F0 and F4, so
// that no character has two spellings and no surrogate or code beyond U+10FFFF slips through.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return (second & 0xC0) == 0x80;
}

// `length` made shorter so that it does not end inside a character's sequence.
qsizetype ToCharacterEnd(const char* p, qsizetype length) {
  for (qsizetype back = 1; back <= 3 && back <= length; ++back) {
    const auto c = static_cast<unsigned char>(p[length - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
    return SequenceLength(c) > back ? length - back : length;
  }
  return length;
}

// Where the first byte that is not XML's UTF-8 stands in p[0, length): a sequence that is not UTF-8,
// or a control character other than tab, line feed and carriage return; -1 when there is none.
qsizetype FirstForeignByte(const char* p, qsizetype length) {
  constexpr std::uint64_t kHigh = 0x8080808080808080u, kAboveControls = 0x6060606060606060u;
  qsizetype i = 0;
  while (i < length) {
    // Plain printable ASCII, eight bytes at once: each below 0x80 and at least 0x20.
    if (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      if ((word & kHigh) == 0 && ((word + kAboveControls) & kHigh) == kHigh) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(p[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return i;
    const int n = SequenceLength(c);
    if (n == 0 || i + n > length) return i;
    if (n > 1 && !SecondByteFits(c, static_cast<unsigned char>(p[i + 1]))) return i;
    for (int k = 2; k < n; ++k) {
      if ((static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80) return i;
    }
    i += n;
  }
  return -1;
}

QString Hex(unsigned char c, int digits) {
  return QString::number(c, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString ForeignByteText(unsigned char c) {
  if (c < 0x20) return QStringLiteral("the control character U+%1, which XML does not allow in a text").arg(Hex(c, 4));
  return QStringLiteral("text that is not UTF-8 (the byte 0x%1)").arg(Hex(c, 2));
}

}  // namespace

PlistPullParser::PlistPullParser(QIODevice& device, qsizetype textLimit)
    : device_(device), textLimit_(std::max<qsizetype>(textLimit, 1)) {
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
    if (end_ == qsizetype(buffer_.size())) {
      if (end_ >= kMaxHeldBytes) {
        Fail(QStringLiteral("a name or declaration runs past %1 MiB; it cannot be a property list's")
                 .arg(kMaxHeldBytes >> 20));
        break;
      }
      buffer_.resize(size_t(std::min(end_ * 2, kMaxHeldBytes)));
    }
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
  // The start of a text being read is placed before the lines past it are counted.
  if (textStartPending_) {
    textStart_ = PlaceAt(textStartOffset_);
    textStartPending_ = false;
  }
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
    // A document type: its internal part in brackets may hold '>', and a quoted literal anything.
    int depth = 0;
    char quote = 0;
    for (;;) {
      if (!Ensure(1)) {
        Fail(QStringLiteral("Premature end of document."));
        return false;
      }
      const char c = buffer_[size_t(pos_++)];
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if (c == '"' || c == '\'') quote = c;
      depth += c == '[' ? 1 : c == ']' ? -1 : 0;
      if (c == '>' && depth <= 0) return true;
    }
  }
  if (started_ || !StartsWith("<?xml ")) return PassTo(close, false);
  // The declaration is read whole, for its encoding.
  const qsizetype at = Find(close);
  if (at < 0) {
    Fail(QStringLiteral("Premature end of document."));
    return false;
  }
  if (!CheckEncoding(std::string_view(buffer_.data() + pos_, size_t(at)))) return false;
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
      if (!PassTo(c == '"' ? "\"" : "'", false)) return false;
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
    if (!started_ && consumed_ + pos_ == 0 && (StartsWith("\xFF\xFE") || StartsWith("\xFE\xFF"))) {
      Fail(QStringLiteral("the file is written in UTF-16; only UTF-8 is read"));
      return false;
    }
    // Text up to the next tag is passed over a block at a time.
    for (;;) {
      const auto* const lt = static_cast<const char*>(std::memchr(buffer_.data() + pos_, '<', size_t(end_ - pos_)));
      const qsizetype length = lt ? lt - (buffer_.data() + pos_) : end_ - pos_;
      if (!PassTextBetweenElements(length)) return false;
      if (lt) break;
      if (atEnd_) {
        if (!open_.empty() || !started_) Fail(QStringLiteral("Premature end of document."));
        return false;
      }
      Fill(1);
    }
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

// Before the first element only white space may stand; between elements, a property list has
// nothing but white space either, though text there is passed over as any reader would.
bool PlistPullParser::PassTextBetweenElements(qsizetype length) {
  const char* const text = buffer_.data() + pos_;
  if (!started_) {
    for (qsizetype i = 0; i < length; ++i) {
      const bool byteOrderMark =
          consumed_ + pos_ + i < 3 && (text[i] == '\xEF' || text[i] == '\xBB' || text[i] == '\xBF');
      if (!IsXmlSpace(text[i]) && !byteOrderMark) {
        pos_ += i;
        Fail(QStringLiteral("Start tag expected."));
        return false;
      }
    }
  } else if (!oddity_ && skipping_ == 0) {
    for (qsizetype i = 0; i < length; ++i) {
      if (IsXmlSpace(text[i])) continue;
      NoteOddity(i, QStringLiteral("text or other bytes between two elements, passed over"));
      break;
    }
  }
  pos_ += length;
  return true;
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

// How much of the text held from pos_ can be decoded now: all but a line end or an entity
// reference that the next block may finish, and never part of a character.
qsizetype PlistPullParser::HeldTextEnd() const {
  const char* const text = buffer_.data() + pos_;
  qsizetype n = end_ - pos_;
  if (n > 0 && text[n - 1] == '\r') --n;
  // An empty hold has no reference to search for; leaving it here also lets the compiler see that
  // the search's size below is never negative (g++ at -O3 warns otherwise).
  if (n <= 0) return ToCharacterEnd(text, n);
  const qsizetype from = std::max<qsizetype>(0, n - kLongestReference);
  if (const auto* amp = static_cast<const char*>(memrchr(text + from, '&', size_t(n - from)))) {
    if (!std::memchr(amp, ';', size_t(text + n - amp))) n = amp - text;
  }
  return ToCharacterEnd(text, n);
}

// Decodes `length` bytes of raw text at pos_ (or takes them as they are, in a CDATA section),
// keeping no more than the limit.
bool PlistPullParser::TakeText(qsizetype length, bool raw) {
  if (!oddity_) CheckCharacters(length);
  const size_t before = text_.size();
  bool decoded = true;
  if (raw) {
    text_.append(buffer_.data() + pos_, size_t(length));
    pos_ += length;
  } else {
    // What was decoded before a fault is kept within the limit too: the text is still handed out.
    decoded = AppendText(length);
  }
  textBytes_ += qint64(text_.size() - before);
  if (textCut_) {
    text_.resize(before);  // decoded only to find its faults, and dropped
  } else if (qsizetype(text_.size()) > textLimit_) {
    if (textStartPending_) CountLines();  // places the text's start while it is held
    qsizetype keep = textLimit_;
    while (keep > 0 && (static_cast<unsigned char>(text_[size_t(keep)]) & 0xC0) == 0x80) --keep;
    text_.resize(size_t(keep));
    textCut_ = true;
  }
  return decoded;
}

void PlistPullParser::CheckCharacters(qsizetype length) {
  const qsizetype at = FirstForeignByte(buffer_.data() + pos_, length);
  if (at >= 0) NoteOddity(at, ForeignByteText(static_cast<unsigned char>(buffer_[size_t(pos_ + at)])));
}

void PlistPullParser::NoteOddity(qsizetype offset, const QString& what) {
  if (!oddity_) oddity_ = Oddity{PlaceAhead(offset), what};
}

PlistPullParser::Place PlistPullParser::PlaceAhead(qsizetype offset) {
  CountLines();
  return PlaceAt(consumed_ + pos_ + offset);
}

// Of a byte still held and not yet counted past.
PlistPullParser::Place PlistPullParser::PlaceAt(qint64 offset) const {
  Place place{line_, 0};
  qint64 lineStart = lineStart_;
  const char* p = buffer_.data() + (counted_ - consumed_);
  const char* const stop = buffer_.data() + (offset - consumed_);
  while (p < stop) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(stop - p)));
    if (!lf) break;
    ++place.line;
    lineStart = consumed_ + (lf + 1 - buffer_.data());
    p = lf + 1;
  }
  place.column = offset - lineStart + 1;
  return place;
}

// Moves past the next `what`, a block at a time, so that the buffer never has to hold all that
// stands before it; with asText, what it passes is the element's text.
bool PlistPullParser::PassTo(std::string_view what, bool asText) {
  for (;;) {
    const std::string_view held(buffer_.data() + pos_, size_t(end_ - pos_));
    const size_t at = held.find(what);
    if (at != std::string_view::npos) {
      if (asText) {
        TakeText(qsizetype(at), true);
      } else {
        pos_ += qsizetype(at);
      }
      pos_ += qsizetype(what.size());
      return true;
    }
    if (atEnd_) {
      pos_ = end_;  // the file ended with this markup open
      Fail(QStringLiteral("Premature end of document."));
      return false;
    }
    // All but a tail that may be the start of `what` is passed.
    qsizetype pass = std::max<qsizetype>(0, qsizetype(held.size()) - qsizetype(what.size()) + 1);
    if (asText) {
      pass = ToCharacterEnd(buffer_.data() + pos_, pass);
      TakeText(pass, true);
    } else {
      pos_ += pass;
    }
    Fill(end_ - pos_ + 1);
  }
}

std::string_view PlistPullParser::ReadText() {
  text_.clear();
  textCut_ = false;
  textBytes_ = 0;
  textStart_ = Place();
  if (emptyElement_) {
    emptyElement_ = false;
    open_.pop_back();
    return text_;
  }
  // Where the text starts is found only if it is cut, but before the lines past it are counted.
  textStartOffset_ = consumed_ + pos_;
  textStartPending_ = true;
  while (!HasError()) {
    const auto* const lt = static_cast<const char*>(std::memchr(buffer_.data() + pos_, '<', size_t(end_ - pos_)));
    const qsizetype at = lt ? lt - (buffer_.data() + pos_) : -1;
    if (at < 0) {
      if (atEnd_) {
        Fail(QStringLiteral("Premature end of document."));
        break;
      }
      if (!TakeText(HeldTextEnd(), false)) break;
      Fill(end_ - pos_ + 1);
      continue;
    }
    if (!TakeText(at, false) || !Ensure(2)) {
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
      if (!PassTo("]]>", true)) break;
    } else if (next == '?' || next == '!') {
      if (!SkipMarkup()) break;
    } else {
      Fail(QStringLiteral("Expected character data."));
    }
  }
  textStartPending_ = false;
  return text_;
}

void PlistPullParser::SkipElement() {
  if (emptyElement_) {
    emptyElement_ = false;
    open_.pop_back();
    return;
  }
  const size_t depth = open_.size();
  ++skipping_;
  while (!HasError() && open_.size() >= depth) {
    NextStartElement();
  }
  --skipping_;
}

}  // namespace player
