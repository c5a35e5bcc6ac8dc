#include "browser/BrowserPathSetting.h"

#include <QDateTime>
#include <cmath>

#include "controls/LargeList.h"
#include "controls/LargeListRows.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/PreferencesTable.h"
#include "core/StoredText.h"
#include "core/TextHelpers.h"

namespace BrowserPathSetting {

namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr qint64 kEpochOffset = 2082844800;

const QByteArray kSpace = QByteArrayLiteral(" ");

QByteArray SpaceMeansEmpty(const QByteArray& value) { return value == kSpace ? QByteArray() : value; }

int IndexOf(const QByteArray& key) { return int(sPathKey.indexOf(key)); }

void Append(const QByteArray& key, const QByteArray& view, const QByteArray& selection, double stamp) {
  sPathKey.append(key);
  sPathView.append(view);
  sPathSelection.append(selection);
  dPathTimeStamp.append(stamp);
}

// The six fields that name a row, read from selection info.
struct RowInfo {
  QString kind, tag, tag2, title, subTitle, note;
};

RowInfo ReadInfo(const QByteArray& info) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(info);
  auto field = [&](const char* key) { return StoredText::FromBytes(list.GetItem(key)); };
  return {field("k"), field("t"), field("2"), field("n"), field("s"), field("e")};
}

int MatchByKeys(const LargeListRows& rows, const RowInfo& info) {
  for (int row = 0; row < rows.Count(); ++row) {
    if (Text::Equals(rows.Tag[row], info.tag) && Text::Equals(rows.Tag2[row], info.tag2) &&
        Text::Equals(StoredText::FromBytes(LargeListRows::KindText(rows.Kind[row])), info.kind)) {
      return row;
    }
  }
  return -1;
}

// One walk in place of the passes over thresholds 2, 1 and 0: the first row scoring three wins at
// once, else the first scoring two, else the first scoring one, which is what the passes select.
int MatchByText(const LargeListRows& rows, const RowInfo& info) {
  int firstOfScore[4] = {-1, -1, -1, -1};
  for (int row = 0; row < rows.Count(); ++row) {
    const size_t i = size_t(row);
    const int score = int(Text::Equals(rows.Title.View(i), info.title)) +
                      int(Text::Equals(rows.SubTitle.View(i), info.subTitle)) +
                      int(Text::Equals(rows.Note.View(i), info.note));
    if (score == 3) return row;
    if (firstOfScore[score] < 0) firstOfScore[score] = row;
  }
  return firstOfScore[2] >= 0 ? firstOfScore[2] : firstOfScore[1];
}

}  // namespace

double GetTimeStamp() {
  if (Clock) return Clock();
  const QDateTime now = QDateTime::currentDateTime();
  return double(now.toSecsSinceEpoch() + now.offsetFromUtc() + kEpochOffset);
}

void AddSettings(const QByteArray& key, const QByteArray& view, const QByteArray& selection) {
  const int i = IndexOf(key);
  if (i < 0) {
    Append(key, SpaceMeansEmpty(view), SpaceMeansEmpty(selection), GetTimeStamp());
    return;
  }
  if (!view.isEmpty()) sPathView[i] = SpaceMeansEmpty(view);
  if (!selection.isEmpty()) {
    dPathTimeStamp[i] = GetTimeStamp();
    sPathSelection[i] = SpaceMeansEmpty(selection);
  }
}

QString GetView(const QByteArray&) { return Preferences::BrowserDefaultView; }

QByteArray GetSelection(const QByteArray& key) {
  const int i = IndexOf(key);
  if (i < 0) return {};
  dPathTimeStamp[i] = GetTimeStamp();
  return sPathSelection[i];
}

QByteArray SelectionInfoOfRow(const LargeListRows& rows, int row) {
  if (!rows.Contains(row)) return {};
  KeyList info = KeyList::BinaryWriter();
  info.AddItem("k", LargeListRows::KindText(rows.Kind[row]));
  info.AddItem("t", rows.Tag[row]);
  info.AddItem("2", rows.Tag2[row]);
  info.AddItem("n", rows.Title[row]);
  info.AddItem("s", rows.SubTitle[row]);
  info.AddItem("e", rows.Note[row]);
  return info.GetData();
}

int FindRowForInfo(const LargeListRows& rows, const QByteArray& info) {
  if (info.isEmpty()) return -1;
  const RowInfo wanted = ReadInfo(info);
  if (!wanted.kind.isEmpty() && !wanted.tag.isEmpty()) {
    const int row = MatchByKeys(rows, wanted);
    if (row >= 0) return row;
  }
  return MatchByText(rows, wanted);
}

QByteArray GetSelectionInfo(const LargeList* list) {
  if (!list) return {};
  return SelectionInfoOfRow(list->rows, list->ListIndex());
}

bool SetSelectionFromInfo(LargeList* list, const QByteArray& info) {
  // The row remembered from the last run gives way to the one just located, whichever came first.
  if (!list || list->LocatedRow() >= 0) return false;
  const int row = FindRowForInfo(list->rows, info);
  if (row < 0) return false;
  list->SetListIndex(row, true, false);
  list->ScrollToRow(row, false);
  return true;
}

void Load(const QByteArray& stored) {
  if (stored.isEmpty()) return;
  Clear();
  KeyList outer;
  outer.BinaryFormat = true;
  outer.RemoveItemsAsFound = true;
  outer.AddData(QByteArrayView(stored).first(KeyList::CompleteRecordsLength(stored)));
  while (outer.HasItem("i")) {
    // A record cut short is announced but never complete: stop there rather than wait for it.
    bool found = false;
    const QByteArray stored = outer.GetItem("i", found);
    if (!found) break;
    outer.ReduceBuffer();
    // An entry damaged on the disk keeps what it holds before the damage; one with nothing readable
    // is no entry.
    const QByteArrayView readable = QByteArrayView(stored).first(KeyList::CompleteRecordsLength(stored));
    if (readable.size() <= 1) continue;
    KeyList entry;
    entry.BinaryFormat = true;
    entry.AddData(readable);
    // A missing or damaged stamp reads as 0, so the entry is left out of the next write.
    const double stamp = KeyList::ToDouble(entry.GetItem("t"));
    Append(entry.GetItem("k"), entry.GetItem("v"), entry.GetItem("s"), std::isfinite(stamp) ? stamp : 0);
  }
}

QByteArray Save() {
  const double now = GetTimeStamp();
  KeyList outer = KeyList::BinaryWriter();
  for (int i = 0; i < sPathKey.size(); ++i) {
    if (!(std::abs(dPathTimeStamp[i] - now) < kExpirySeconds)) continue;
    KeyList entry = KeyList::BinaryWriter();
    entry.AddItem("k", sPathKey[i]);
    entry.AddItem("s", sPathSelection[i]);
    entry.AddItem("v", sPathView[i]);
    entry.AddItem("t", dPathTimeStamp[i]);
    outer.AddItem("i", entry.GetData());
  }
  return outer.GetData();
}

void Clear() {
  sPathKey.clear();
  sPathView.clear();
  sPathSelection.clear();
  dPathTimeStamp.clear();
}

void RegisterSettingsList() { Preferences::RegisterListOwner("BrowserPathSettings", {Load, Save}); }

}  // namespace BrowserPathSetting
