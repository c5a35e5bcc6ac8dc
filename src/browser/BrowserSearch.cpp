// The search field's cue, the choice between filtering and searching, and the local filter.
#include <QStringMatcher>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/Browser.h"
#include "controls/LargeList.h"
#include "controls/LargeListRows.h"
#include "core/StoredText.h"
#include "platform/TextField.h"

namespace Browser {

namespace {

// The field's colour is its only record of holding the user's text: black text is the user's,
// grey is the cue.
constexpr Color kUserText = Color::Rgb(0, 0, 0);
constexpr Color kCueText = Color::Rgb(0x7F, 0x7F, 0x7F);

}  // namespace

bool SearchHasUserText() { return editSearch && editSearch->TextColor() == kUserText; }

void ClearSearch() {
  if (!SearchHasUserText()) return;
  editSearch->SetTextColor(kCueText);
  editSearch->SetText(QStringLiteral("Search"));
  if (GlobalModule::BrowserOpen && list) list->setFocus(Qt::OtherFocusReason);
  FilterList(QString());
}

bool SearchShouldFilter() {
  if (iHistoryPosition < 1 || iHistoryPosition >= sHistoryKind.size()) return false;
  const QString& kind = sHistoryKind[iHistoryPosition];
  return !kind.isEmpty() && kind != QLatin1String("search_all");
}

void FilterList(const QString& text) {
  if (!list) return;
  LargeListRows& rows = list->rows;
  if (text.isEmpty()) {
    std::fill(rows.RowVisible.begin(), rows.RowVisible.end(), true);
  } else {
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    for (int row = 0; row < rows.Count(); ++row) {
      rows.RowVisible[size_t(row)] = matcher.indexIn(rows.Title.View(size_t(row))) >= 0 ||
                                     matcher.indexIn(rows.SubTitle.View(size_t(row))) >= 0 ||
                                     matcher.indexIn(rows.Note.View(size_t(row))) >= 0;
    }
  }
  list->Redraw();
}

void SearchSelection(bool play) {
  if (!list || !list->rows.Contains(list->ListIndex())) return;
  const int row = list->ListIndex();
  const QString kind = StoredText::FromBytes(LargeListRows::KindText(list->rows.Kind[size_t(row)]));
  const QString target =
      iHistoryPosition >= 0 && iHistoryPosition < sHistoryTarget.size() ? sHistoryTarget[iHistoryPosition] : QString();
  // A copy: the search empties the list, and with it the row's title, before it asks the player.
  const QString title = list->rows.Title[size_t(row)];
  LoadSearch(title, kind + QStringLiteral("all"), target, play);
}

}  // namespace Browser
