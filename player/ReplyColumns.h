#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <initializer_list>

namespace player {

// A library text made safe to stand as one item of a list field: every "<" that would open
// something a reader takes for markup (a tag such as "<sng>" or "</sub>", or the separators
// "</>" and "<//>") becomes the full-width "＜", so a title can never end its field early, shift
// the items after it onto the wrong rows, or stand in for another field. Other text is unchanged.
QString DefuseMarkup(QStringView text);

// Appends `text` to `out` as UTF-8. Replies are sent as UTF-8 and a list reply runs to megabytes:
// converting each piece as it is written keeps only one copy of the reply, and the byte array's
// own growth keeps building it linear.
void AppendUtf8(QByteArray& out, QStringView text);

// Appends one field, "<tag>" value "</tag>", to a reply being built, as PXMLmodule::PXML writes it
// but without making the pieces first (replies are built on every request).
void AppendField(QByteArray& reply, QStringView tag, QStringView value);

// One field of a reply sent column by column: the items of every row, in row order, joined by the
// separator ("</>" for most lists, "<//>" for the playlist list) and defused. The items are kept
// as UTF-8, ready to send.
class ReplyColumn {
 public:
  explicit ReplyColumn(QStringView separator = u"</>") : separator_(separator.toUtf8()) {}
  void Add(QStringView item);
  void AddNumber(qint64 number) { Add(QString::number(number)); }
  void AddFlag(bool flag) { Add(flag ? QStringView(u"true") : QStringView(u"false")); }
  int Count() const { return count_; }
  // "<tag>" items "</tag>", appended to the reply.
  void AppendTo(QByteArray& reply, QStringView tag) const;
  // How many bytes AppendTo adds with this tag.
  qsizetype FieldSize(QStringView tag) const;

 private:
  QByteArray separator_;
  QByteArray items_;
  int count_ = 0;
};

// A list reply: `head` (fields written before the columns, or nothing), then each column as its
// field, in the order given. The reply is sized once for all of them.
struct NamedColumn {
  QStringView tag;
  const ReplyColumn& column;
};
QByteArray ColumnsReply(std::initializer_list<NamedColumn> columns, QByteArray head = {});

}  // namespace player
