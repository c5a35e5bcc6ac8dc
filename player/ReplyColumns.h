#pragma once
#include <QString>
#include <QStringView>

namespace player {

// A library text made safe to stand as one item of a list field: every "<" that would open
// something a reader takes for markup (a tag such as "<sng>" or "</sub>", or the separators
// "</>" and "<//>") becomes the full-width "＜", so a title can never end its field early, shift
// the items after it onto the wrong rows, or stand in for another field. Other text is unchanged.
QString DefuseMarkup(QStringView text);

// Appends one field, "<tag>" value "</tag>", to a reply being built, as PXMLmodule::PXML writes it
// but without making the pieces first (replies are built on every request).
void AppendField(QString& reply, QStringView tag, QStringView value);

// One field of a reply sent column by column: the items of every row, in row order, joined by the
// separator ("</>" for most lists, "<//>" for the playlist list) and defused.
class ReplyColumn {
 public:
  explicit ReplyColumn(QStringView separator = u"</>") : separator_(separator.toString()) {}
  void Add(QStringView item);
  void AddNumber(qint64 number) { Add(QString::number(number)); }
  void AddFlag(bool flag) { Add(flag ? QStringView(u"true") : QStringView(u"false")); }
  int Count() const { return count_; }
  // Appends "<tag>" items "</tag>" to the reply.
  void AppendTo(QString& reply, QStringView tag) const;

 private:
  QString separator_;
  QString items_;
  int count_ = 0;
};

}  // namespace player
