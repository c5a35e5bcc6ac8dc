#include "update/HTMLField.h"

#include <QScopeGuard>

#include "update/HTMLFieldValues.h"

void HTMLField::ApplyRuns(const QStringList& list, const std::function<void(const HTMLRunElement&)>& style) {
  const qsizetype count = list.size();
  for (qsizetype i = 0; i < count && i < list.size(); ++i) {
    const HTMLRunElement run = HTMLRunElement::Run(list[i]);
    SetSelStart(run.start);
    SetSelLength(run.end - SelStart());
    style(run);
  }
}

// Later lists win where they set the same attribute: a size inside a heading replaces the
// heading's size, and links keep their colour inside a coloured run.
void HTMLField::DoStyles() {
  batch_ = textCursor();
  batch_->beginEditBlock();
  const auto done = qScopeGuard([this] {
    batch_->endEditBlock();
    const QTextCursor last = *batch_;
    batch_.reset();
    SetCursor(last);  // the selection ends on the run styled last
  });
  ApplyRuns(bolds, [this](const HTMLRunElement&) { SetSelBold(true); });
  ApplyRuns(italics, [this](const HTMLRunElement&) { SetSelItalic(true); });
  ApplyRuns(headers, [this](const HTMLRunElement& run) {
    SetSelBold(true);
    const qint64 level = HTMLFieldText::LenientWholeNumber(run.value);
    if (level == 1)
      SetSelTextSize(24);
    else if (level == 2)
      SetSelTextSize(18);
    else if (level == 3)
      SetSelTextSize(16);
  });
  ApplyRuns(fonts, [this](const HTMLRunElement& run) { SetSelTextFont(run.value); });
  ApplyRuns(sizes, [this](const HTMLRunElement& run) { SetSelTextSize(HTMLFieldText::LenientNumber(run.value)); });
  ApplyRuns(colors, [this](const HTMLRunElement& run) { SetSelTextColor(HTMLFieldText::ColorFromHex(run.value)); });
  ApplyRuns(links, [this](const HTMLRunElement&) {
    SetSelTextColor(linkColor);
    SetSelUnderline(true);
  });
}

void HTMLField::SelectionMoved() {
  const int start = SelStart(), length = SelLength();
  // Qt reports one move twice (position and selection); handle it once.
  const bool same = start == lastStart_ && length == lastLength_;
  lastStart_ = start, lastLength_ = length;
  if (ownSelectionChanges_ > 0 || same) return;
  Event_SelChange();
}

// Every run holding the selection's start is followed, in list order. The lists are read anew at
// every step: a LinkClicked handler may render another note into the field.
void HTMLField::Event_SelChange() {
  const int s = SelStart();
  for (qsizetype i = 0; i < links.size(); ++i) {
    const HTMLRunElement run = HTMLRunElement::Run(links[i]);
    if (run.start > s || s > run.end) continue;
    if (run.value.startsWith(u'#'))
      FollowAnchor(run.value);
    else if (!nowRendering)
      emit LinkClicked(run.value);
  }
}

// Each anchor whose name matches (letter case ignored) scrolls in turn, so the last one decides.
void HTMLField::FollowAnchor(const QString& target) {
  for (qsizetype i = 0; i < anchors.size(); ++i) {
    const HTMLRunElement anchor = HTMLRunElement::Anchor(anchors[i]);
    if ((u'#' + anchor.value).compare(target, Qt::CaseInsensitive) == 0)
      SetScrollPosition(LineNumAtCharPos(anchor.start));
  }
}
