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

}  // namespace

QString DefuseMarkup(QStringView text) {
  QString out = text.toString();
  for (qsizetype at = out.indexOf(u'<'); at >= 0; at = out.indexOf(u'<', at + 1)) {
    if (OpensMarkup(out, at)) out[at] = QChar(kSafeLessThan);
  }
  return out;
}

void ReplyColumn::Add(QStringView item) {
  if (count_++ > 0) items_ += separator_;
  if (item.contains(u'<')) {
    items_ += DefuseMarkup(item);
  } else {
    items_ += item;
  }
}

void AppendField(QString& reply, QStringView tag, QStringView value) {
  reply.reserve(reply.size() + value.size() + 2 * tag.size() + 5);
  reply += u'<';
  reply += tag;
  reply += u'>';
  reply += value;
  reply += u"</";
  reply += tag;
  reply += u'>';
}

void ReplyColumn::AppendTo(QString& reply, QStringView tag) const { AppendField(reply, tag, items_); }

}  // namespace player
