#include "update/HTMLTagLoop.h"

#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include <QList>
#include <QSet>

#include "update/HTMLFieldCleanup.h"
#include "update/HTMLFieldValues.h"

namespace HTMLFieldText {

namespace {

// A tag's name and attributes. The tag text is split at every single blank; each field after the
// first is name=value with double quotes dropped from the value (so a value holding a blank is cut
// there). Names ignore case and the later of two equal names wins.
struct Tag {
  QString name;
  QList<std::pair<QString, QString>> attributes;

  explicit Tag(QStringView text) {
    const QList<QStringView> fields = text.split(u' ');
    if (fields.isEmpty()) return;
    name = fields.front().toString();
    for (qsizetype i = 1; i < fields.size(); ++i) {
      const qsizetype eq = fields[i].indexOf(u'=');
      QString value = eq < 0 ? QString() : fields[i].mid(eq + 1).toString();
      value.remove(u'"');
      attributes.append({fields[i].left(eq < 0 ? fields[i].size() : eq).toString(), value});
    }
  }
  const QString* Find(QStringView attribute) const {
    for (qsizetype i = attributes.size() - 1; i >= 0; --i)
      if (attributes[i].first.compare(attribute, Qt::CaseInsensitive) == 0) return &attributes[i].second;
    return nullptr;
  }
  bool Is(QStringView other) const { return name.compare(other, Qt::CaseInsensitive) == 0; }
};

QString Run(qsizetype start, qsizetype end) { return QStringLiteral("%1\t%2").arg(start).arg(end); }
QString Run(qsizetype start, qsizetype end, const QString& value) { return Run(start, end) + u'\t' + value; }

// The working text is kept as the finished part (`done`, free of "<") and the part still to scan,
// text[from..]. Removing tags then costs nothing at the front, and a closing tag further on is
// removed by moving the (usually short) content before it instead of the whole tail.
class TagLoop {
 public:
  TagLoop(QString text, double textSize, HTMLRendering& out) : text_(std::move(text)), textSize_(textSize), out_(out) {
    done_.reserve(text_.size());
  }

  void Run() {
    while (Pass()) {
    }
    done_.append(QStringView(text_).mid(from_));
    out_.text = std::move(done_);
  }

 private:
  bool Pass() {
    const qsizetype open = text_.indexOf(u'<', from_);
    if (open < 0) return false;
    const qsizetype close = text_.indexOf(u'>', open + 1);
    if (close < 0) return false;
    done_.append(QStringView(text_).mid(from_, open - from_));
    const qsizetype start = done_.size();
    const Tag tag(QStringView(text_).mid(open + 1, close - open - 1));
    from_ = close + 1;
    if (tag.Is(u"img") || tag.Is(u"image")) {
      PutImage(tag, start, open);
      return true;
    }
    if (tag.name.isEmpty() || tag.name.startsWith(u'/')) return true;
    if (!WorthLookingForClosing(tag.name, start)) return true;
    const qsizetype closing = FindClosingTag(tag.name);
    if (closing < 0) {
      unclosedNames_.insert(tag.name.toLower());
      return true;
    }
    const qsizetype closingEnd = text_.indexOf(u'>', closing + 1);
    if (closingEnd < 0) return true;  // a cut-off closing tag closes nothing; the loop ends at it
    const qsizetype end = start + StrippedLength(QStringView(text_).mid(from_, closing - from_));
    RemoveClosingTag(closing, closingEnd);
    openEnds_.push(end);
    Record(tag, start, end);
    return true;
  }

  // The bounds of the header's comment: which opening tags are looked for a closing tag at all.
  bool WorthLookingForClosing(const QString& name, qsizetype start) {
    while (!openEnds_.empty() && openEnds_.top() <= start) openEnds_.pop();
    if (openEnds_.size() >= size_t(kMaxOpenElements)) return false;
    if (unclosedNames_.size() >= kMaxUnclosedNames) return false;
    return !unclosedNames_.contains(name.toLower());
  }

  // The image text stands where the tag stood. Without a "<" in it the loop would only pass over
  // it, so it joins the finished part; with one (from the alt text) it goes back into the text to
  // scan, where the tag it replaces always left room for it.
  void PutImage(const Tag& tag, qsizetype start, qsizetype tagOpen) {
    const QString* alt = tag.Find(u"alt");
    const QString image = alt ? QStringLiteral("[IMAGE: ") + *alt + u']' : QStringLiteral("[IMAGE]");
    if (image.contains(u'<')) {
      from_ -= image.size();
      Q_ASSERT(from_ >= tagOpen);  // the tag held "<img alt=" and ">" around the alt text
      text_.replace(from_, image.size(), image);
    } else {
      done_.append(image);
    }
    if (const QString* src = tag.Find(u"src"))
      out_.runs.links.append(HTMLFieldText::Run(start, start + image.size(), *src));
  }

  qsizetype FindClosingTag(const QString& name) const {
    const QStringView text(text_);
    for (qsizetype at = text.indexOf(u'<', from_); at >= 0; at = text.indexOf(u'<', at + 1)) {
      if (at + 1 < text.size() && text[at + 1] == u'/' &&
          text.mid(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0)
        return at;
    }
    return -1;
  }

  void RemoveClosingTag(qsizetype closing, qsizetype closingEnd) {
    const qsizetype length = closingEnd - closing + 1;
    QChar* data = text_.data();
    std::memmove(data + from_ + length, data + from_, (closing - from_) * sizeof(QChar));
    from_ += length;
  }

  void Record(const Tag& tag, qsizetype start, qsizetype end) {
    HTMLRunLists& runs = out_.runs;
    if (tag.Is(u"b"))
      runs.bolds.append(HTMLFieldText::Run(start, end));
    else if (tag.Is(u"i"))
      runs.italics.append(HTMLFieldText::Run(start, end));
    else if (tag.Is(u"small"))
      runs.sizes.append(HTMLFieldText::Run(start, end, QStringLiteral("10")));
    else if (tag.Is(u"h1") || tag.Is(u"h2") || tag.Is(u"h3"))
      runs.headers.append(HTMLFieldText::Run(start, end, tag.name.right(1)));
    else if (tag.Is(u"font"))
      RecordFont(tag, start, end);
    else if (tag.Is(u"a"))
      RecordLink(tag, start, end);
    else if (tag.Is(u"body"))
      RecordBody(tag);
  }

  void RecordFont(const Tag& tag, qsizetype start, qsizetype end) {
    HTMLRunLists& runs = out_.runs;
    if (const QString* face = tag.Find(u"face")) runs.fonts.append(HTMLFieldText::Run(start, end, *face));
    if (const QString* size = tag.Find(u"size"))
      runs.sizes.append(HTMLFieldText::Run(start, end, QString::number(GetSizeFromParam(*size, textSize_))));
    if (const QString* color = tag.Find(u"color")) runs.colors.append(HTMLFieldText::Run(start, end, *color));
  }

  void RecordLink(const Tag& tag, qsizetype start, qsizetype end) {
    if (const QString* href = tag.Find(u"href")) out_.runs.links.append(HTMLFieldText::Run(start, end, *href));
    if (const QString* name = tag.Find(u"name")) out_.runs.anchors.append(QStringLiteral("%1\t").arg(start) + *name);
  }

  void RecordBody(const Tag& tag) {
    const QString* link = tag.Find(u"link");
    const QString* back = tag.Find(u"bgcolor");
    const QString* fore = tag.Find(u"text");
    out_.linkColor = link ? ColorFromHex(*link) : QColor(0, 0, 255);
    out_.backColor = back ? ColorFromHex(*back) : QColor(255, 255, 255);
    out_.textColor = fore ? ColorFromHex(*fore) : QColor(0, 0, 0);
    out_.bodySeen = true;
  }

  QString text_;
  qsizetype from_ = 0;
  QString done_;
  // The ends of the elements still open where the current tag starts (and of some already closed:
  // they leave when a later tag starts at or after them), soonest on top.
  std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>> openEnds_;
  QSet<QString> unclosedNames_;  // lower case
  const double textSize_;
  HTMLRendering& out_;
};

}  // namespace

void RunTagLoop(QString text, double textSize, HTMLRendering& out) { TagLoop(std::move(text), textSize, out).Run(); }

}  // namespace HTMLFieldText
