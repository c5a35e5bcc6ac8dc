#include "player/ReplyColumns.h"

namespace player {

namespace {

constexpr char16_t kSafeLessThan = u'\uFF1C';

// Whether the "<" at `at` starts "<" "/"* name? ">" with a name of letters, digits, "_", ":", "-".
bool OpensMarkup(QStringView text, qsizetype at) {
  qsizetype i = at + 1;
  while (i < text.size() && text[i] == u'/') ++i;
  while (i < text.size()) {
    const QChar c = text[i];
    if (!(c.isLetterOrNumber() || c == u'_' || c == u':' || c == u'-')) break;
    ++i;
  }
  return i < text.size() && text[i] == u'>';
}

// The bytes "<tag>" and "</tag>" add around a value (tags are ASCII).
qsizetype TagBytes(QStringView tag) { return 2 * tag.size() + 5; }

}  // namespace

QString DefuseMarkup(QStringView text) {
  QString out = text.toString();
  for (qsizetype at = out.indexOf(u'<'); at >= 0; at = out.indexOf(u'<', at + 1)) {
    if (OpensMarkup(out, at)) out[at] = QChar(kSafeLessThan);
  }
  return out;
}

void AppendUtf8(QByteArray& out, QStringView text) {
  // Each piece is converted on its own, exactly as the whole text would convert (a half of a
  // surrogate pair becomes "?" either way): every item is followed by ASCII markup, so no
  // character spans two pieces. The piece's bytes are short-lived; the reply is the one copy.
  if (!text.isEmpty()) out += text.toUtf8();
}

void AppendField(QByteArray& reply, QStringView tag, QStringView value) {
  reply += '<';
  AppendUtf8(reply, tag);
  reply += '>';
  AppendUtf8(reply, value);
  reply += "</";
  AppendUtf8(reply, tag);
  reply += '>';
}

void ReplyColumn::Add(QStringView item) {
  if (count_++ > 0) items_ += separator_;
  if (item.contains(u'<')) {
    AppendUtf8(items_, DefuseMarkup(item));
  } else {
    AppendUtf8(items_, item);
  }
}

void ReplyColumn::AppendTo(QByteArray& reply, QStringView tag) const {
  reply += '<';
  AppendUtf8(reply, tag);
  reply += '>';
  reply += items_;
  reply += "</";
  AppendUtf8(reply, tag);
  reply += '>';
}

qsizetype ReplyColumn::FieldSize(QStringView tag) const { return items_.size() + TagBytes(tag); }

QByteArray ColumnsReply(std::initializer_list<NamedColumn> columns, QByteArray head) {
  qsizetype size = head.size();
  for (const NamedColumn& c : columns) size += c.column.FieldSize(c.tag);
  QByteArray reply = std::move(head);
  reply.reserve(size);
  for (const NamedColumn& c : columns) c.column.AppendTo(reply, c.tag);
  return reply;
}

}  // namespace player
