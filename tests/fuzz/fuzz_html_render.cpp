// Fuzz target: the release-note renderer's pure layer. Any bytes (read as UTF-8) must render
// without a crash and without going round for ever, and every run and anchor must lie inside the
// final text.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "update/HTMLFieldCleanup.h"
#include "update/HTMLFieldRender.h"
#include "update/HTMLRunLists.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const HTMLFieldText::HTMLRendering r = HTMLFieldText::RenderHTML(html, 12);
  const qint64 length = r.text.size();
  // "<li>" grows by half at most; nothing else adds more than it removes.
  Check(length <= HTMLFieldText::kMaxRenderLength * 3 / 2);
  const HTMLRunLists& runs = r.runs;
  for (const QStringList* list : {&runs.bolds, &runs.italics, &runs.headers, &runs.fonts, &runs.colors, &runs.sizes,
                                  &runs.links}) {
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
  return 0;
}
