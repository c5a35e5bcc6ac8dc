// Rebuilding the browser's whole path from fresh lists while the user keeps their place: the same
// levels, scroll positions and selected row, shown with one fade.
#include <optional>
#include <vector>

#include "browser/Browser.h"
#include "browser/BrowserGlobal.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserListFill.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/KeyList.h"
#include "core/TextHelpers.h"
#include "platform/TextField.h"

namespace Browser {

namespace {

// Holds the screen and the list's and bar's redraws while the path is rebuilt, and lets them go
// however the rebuild ends: a loader that throws must not leave the window frozen for good.
class RedrawSuspension {
 public:
  // The screen is frozen at once; the redraws are suspended by Suspend, after the list's start
  // frame has been taken (a suspended list takes none).
  RedrawSuspension() = default;
  ~RedrawSuspension() {
    if (list) list->IgnoreRedrawRequest = false;
    if (nav) nav->IgnoreRedrawRequest = false;
  }
  RedrawSuspension(const RedrawSuspension&) = delete;
  RedrawSuspension& operator=(const RedrawSuspension&) = delete;

  // Also set again after the loaders the replay runs, which may end a suspension of their own.
  static void Suspend() {
    if (list) list->IgnoreRedrawRequest = true;
    if (nav) nav->IgnoreRedrawRequest = true;
  }
 private:
  BrowserGlobal::ScreenUpdatesPause pause_;
};

double StoredScroll(const QByteArray& state) {
  KeyList stored;
  stored.AddData(state);
  return KeyList::ToDouble(stored.GetItem("sp"));
}

// Selects the first row of the given title that opens a list and opens it; false when there is
// none, or when it opened nothing.
bool ReopenLevel(const QString& title) {
  for (int row = 0; list && row < list->ListCount(); ++row) {
    if (!Text::Equals(list->rows.Title.View(size_t(row)), title)) continue;
    list->SetListIndex(row, false, false);
    const QString kind = list->rows.Kind.At(size_t(row)).toString();
    if (!IsKindDirectory(kind)) continue;
    const int before = iHistoryPosition;
    FireListAction();
    return iHistoryPosition > before;
  }
  return false;
}

// The selected row, known by more than its tag: the home list's categories and its "Songs" row
// all have an empty tag, and the first of them is not the one the user had selected.
struct KeptRow {
  QString tag;
  QString kind;
  QString title;
};

KeptRow KeepRow(int row) {
  return {list->rows.Tag[size_t(row)], list->rows.Kind.At(size_t(row)).toString(),
          list->rows.Title.View(size_t(row)).toString()};
}

// Selects the kept row: the one alike in tag, kind and title, else the first of the same tag.
void SelectKept(const KeptRow& kept) {
  int sameTag = -1;
  for (int row = 0; list && row < list->ListCount(); ++row) {
    if (!Text::Equals(list->rows.Tag.At(size_t(row)), kept.tag)) continue;
    if (sameTag < 0) sameTag = row;
    if (list->rows.Kind.At(size_t(row)).toString() == kept.kind &&
        Text::Equals(list->rows.Title.View(size_t(row)), kept.title)) {
      list->SetListIndex(row, false, false);
      return;
    }
  }
  if (sameTag >= 0) list->SetListIndex(sameTag, false, false);
}

}  // namespace

void ReloadList() {
  if (!DidOpen()) return;
  const bool visible = IsVisible();
  // Each level is reopened from the one before it, whose rows must be there: no level fills later.
  const BrowserListFill::SynchronousScope synchronous;
  {
    RedrawSuspension suspension;
    if (visible && list) list->AnimationSetStartFrame();
    RedrawSuspension::Suspend();
    UpdateHistory(QString());
    const QStringList titles = sHistoryTitle;
    const QStringList kinds = sHistoryKind;
    // A typed search is no row of home: it is searched again for the text the field shows (the
    // home list clears the field).
    const QString searched = SearchHasUserText() ? editSearch->Text() : QString();
    std::vector<double> scrolls;
    for (const QByteArray& state : sHistory) scrolls.push_back(StoredScroll(state));
    const int oldTop = int(titles.size()) - 1;
    int position = iHistoryPosition;
    std::optional<KeptRow> selectedRow;
    if (list) {
      const int selected = qMin(list->ListIndex(), list->ListUbound());
      if (selected >= 0) selectedRow = KeepRow(selected);
    }

    LoadBaseList();
    RedrawSuspension::Suspend();
    if (list && !scrolls.empty()) list->SetScrollPosition(scrolls[0]);
    for (int level = 1; level <= oldTop; ++level) {
      if (BrowserKinds::Is(kinds[level], BrowserKinds::kSearchAll)) {
        LoadSearch(searched, QString(), QString(), false);
        RedrawSuspension::Suspend();
        if (iHistoryPosition != level) break;
      } else if (!ReopenLevel(titles[level])) {
        break;
      }
      if (list) list->SetScrollPosition(scrolls[size_t(level)]);
    }
    if (iHistoryPosition != position && position >= 0) {
      if (position <= HistoryLastIndex()) HistoryJumpTo(position);
      position = qMin(position, HistoryLastIndex());
    }
    RedrawSuspension::Suspend();
    if (selectedRow) SelectKept(*selectedRow);
    if (position >= 0 && position < sHistoryTitle.size() && position <= oldTop &&
        Text::Equals(sHistoryTitle[position], titles[position]) && list) {
      list->SetScrollPosition(scrolls[size_t(position)]);
    }
    UpdateHighlights(false, 0);
  }
  if (!list) return;
  if (visible) {
    list->AnimIsFade = true;
    list->AnimationDoAnimation(true);
    if (nav) nav->update();
  } else {
    list->Redraw();
  }
}

}  // namespace Browser
