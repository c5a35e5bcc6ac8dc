// Fuzz target: the release-note renderer's pure layer. Any bytes (read as UTF-8) must render
// without a crash and without going round for ever, and every run and anchor must lie inside the
// final text.
#include <cstdint>
#include <cstdlib>

#include <QSet>
#include <QString>
#include <algorithm>

#include "update/HTMLFieldCleanup.h"
#include "update/HTMLFieldRender.h"
#include "update/HTMLFieldValues.h"
#include "update/HTMLRunLists.h"
#include "update/HTMLTagLoop.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

QString Attribute(const QStringList& fields, const QString& name, bool* found) {
  *found = false;
  QString value;
  for (qsizetype i = 1; i < fields.size(); ++i) {
    if (fields[i].section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) != 0) continue;
    *found = true;
    value = fields[i].contains(u'=') ? fields[i].section(u'=', 1) : QString();
    value.remove(u'"');
  }
  return value;
}

// The tag loop written the plain way (each tag removed from the whole text, every search from its
// start), to hold the renderer's faster loop to the same text and runs.
HTMLFieldText::HTMLRendering PlainTagLoop(QString t) {
  HTMLFieldText::HTMLRendering out;
  HTMLRunLists& runs = out.runs;
  QList<qsizetype> ends;  // of every element paired with its closing tag
  QSet<QString> unclosed;
  for (;;) {
    const qsizetype lt = t.indexOf(u'<');
    const qsizetype gt = lt < 0 ? -1 : t.indexOf(u'>', lt + 1);
    if (gt < 0) break;
    const QStringList fields = t.mid(lt + 1, gt - lt - 1).split(u' ');
    t.remove(lt, gt - lt + 1);
    const qsizetype start = lt;
    const QString name = fields.front();
    bool has = false;
    auto run = [start](qsizetype end) { return QStringLiteral("%1\t%2").arg(start).arg(end); };
    if (name.compare(u"img", Qt::CaseInsensitive) == 0 || name.compare(u"image", Qt::CaseInsensitive) == 0) {
      const QString alt = Attribute(fields, "alt", &has);
      const QString image = has ? "[IMAGE: " + alt + "]" : QStringLiteral("[IMAGE]");
      t.insert(lt, image);
      const QString src = Attribute(fields, "src", &has);
      if (has) runs.links << run(start + image.size()) + "\t" + src;
      continue;
    }
    if (name.isEmpty() || name.startsWith(u'/')) continue;
    // The loop's bounds: elements open here, names that found no closing tag.
    const auto open = std::count_if(ends.cbegin(), ends.cend(), [start](qsizetype e) { return e > start; });
    if (open >= HTMLFieldText::kMaxOpenElements || unclosed.size() >= HTMLFieldText::kMaxUnclosedNames ||
        unclosed.contains(name.toLower()))
      continue;
    const qsizetype c = t.indexOf("</" + name, 0, Qt::CaseInsensitive);
    if (c < 0) unclosed.insert(name.toLower());
    const qsizetype ce = c < 0 ? -1 : t.indexOf(u'>', c);
    if (ce < 0) continue;
    const qsizetype end = start + HTMLFieldText::StripHTML(QStringView(t).mid(start, c - start)).size();
    t.remove(c, ce - c + 1);
    ends.append(end);
    const QString n = name.toLower();
    if (n == "b")
      runs.bolds << run(end);
    else if (n == "i")
      runs.italics << run(end);
    else if (n == "small")
      runs.sizes << run(end) + "\t10";
    else if (n == "h1" || n == "h2" || n == "h3")
      runs.headers << run(end) + "\t" + n.right(1);
    else if (n == "font") {
      QString v = Attribute(fields, "face", &has);
      if (has) runs.fonts << run(end) + "\t" + v;
      v = Attribute(fields, "size", &has);
      if (has) runs.sizes << run(end) + "\t" + QString::number(HTMLFieldText::GetSizeFromParam(v, 12));
      v = Attribute(fields, "color", &has);
      if (has) runs.colors << run(end) + "\t" + v;
    } else if (n == "a") {
      QString v = Attribute(fields, "href", &has);
      if (has) runs.links << run(end) + "\t" + v;
      v = Attribute(fields, "name", &has);
      if (has) runs.anchors << QString::number(start) + "\t" + v;
    }
  }
  out.text = t;
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const HTMLFieldText::HTMLRendering r = HTMLFieldText::RenderHTML(html, 12);
  const qint64 length = r.text.size();
  // "<li>" grows by half at most; nothing else adds more than it removes.
  Check(length <= HTMLFieldText::kMaxRenderLength * 3 / 2);
  const HTMLRunLists& runs = r.runs;
  for (const QStringList* list :
       {&runs.bolds, &runs.italics, &runs.headers, &runs.fonts, &runs.colors, &runs.sizes, &runs.links}) {
    for (const QString& element : *list) {
      const HTMLRunElement run = HTMLRunElement::Run(element);
      Check(0 <= run.start && run.start <= run.end && run.end <= length);
    }
  }
  for (const QString& element : runs.anchors) {
    const HTMLRunElement anchor = HTMLRunElement::Anchor(element);
    Check(0 <= anchor.start && anchor.start <= length);
  }
  Check(HTMLFieldText::StripHTML(html).size() == HTMLFieldText::StrippedLength(html));

  // The fast loop against the plain one, on the raw input (small inputs: the plain one is quadratic).
  if (html.size() <= 4096) {
    HTMLFieldText::HTMLRendering fast;
    HTMLFieldText::RunTagLoop(html, 12, fast);
    const HTMLFieldText::HTMLRendering plain = PlainTagLoop(html);
    Check(fast.text == plain.text);
    Check(fast.runs == plain.runs);
  }
  return 0;
}
