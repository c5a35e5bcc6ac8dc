/*
 * Maps pane codes to the window's load and save methods and lets a guard swap the whole map.
 * Find() looks in the table of the Override in place, or in the panes' own when there is none. The
 * two are not merged, so a code absent from an override has no steps while it lasts.
 */
#include "prefs/PrefsPaneSteps.h"

#include "prefs/winPreferences.h"

namespace PrefsPaneTable {
namespace {

// One row per pane code that has steps.
const Table& PanesOwn() {
  static const Table table = {
      {21,
       {[](winPreferences& w) { w.LoadPresentationBasics(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SavePresentationBasics(marks); }}},
      {0,
       {[](winPreferences& w) { w.LoadGeneral(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveGeneral(marks); }}},
      {2,
       {[](winPreferences& w) { w.LoadVirtualDJ(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveVirtualDJ(marks); }}},
      {4,
       {[](winPreferences& w) { w.LoadBrowser(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveBrowser(marks); }}},
      {5,
       {[](winPreferences& w) { w.LoadAdvanced(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveAdvanced(marks); }}},
      {6,
       {[](winPreferences& w) { w.LoadNetwork(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveNetwork(marks); }}},
      {3,
       {[](winPreferences& w) { w.LoadKiosk(); },
        [](winPreferences& w, PrefsSaveMarks& marks) { w.SaveKiosk(marks); }}},
      {31,
       {[](winPreferences& w) {
          // Code 31 covers these three sections alone; the basic controls belong to row 21 and are
          // not repeated here.
          w.LoadBlankArt();
          w.LoadTrackTags();
          w.LoadTransitions();
        },
        [](winPreferences& w, PrefsSaveMarks& marks) {
          w.SaveBlankArt(marks);
          w.SaveTrackTags(marks);
          w.SaveTransitions(marks);
        }}},
  };
  return table;
}

const Table* gTable = nullptr;

const Table& Current() { return gTable ? *gTable : PanesOwn(); }

}  // namespace

const PrefsPaneSteps* Find(int code) {
  const Table& table = Current();
  const auto it = table.find(code);
  return it == table.end() ? nullptr : &it->second;
}

// gTable points into the guard itself, so the guard must stay where it is and outlive any pointer
// Find() returned from its table.
Override::Override(Table table) : previous_(gTable), table_(std::move(table)) { gTable = &table_; }

// Nested guards must go in reverse order; otherwise previous_ may lead back to a table already
// destroyed.
Override::~Override() { gTable = previous_; }

}  // namespace PrefsPaneTable
