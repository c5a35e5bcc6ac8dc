#pragma once
#include <functional>
#include <map>

class winPreferences;

// What the save steps of one OK ask to be done once all panes are written. Every mark starts
// false in each save and is only ever set by the steps; the window acts on each at most once.
struct PrefsSaveMarks {
  bool browserReload = false;  // the browser's current list is reloaded
  bool mainRefresh = false;    // the main window's refresh steps run
  bool listFade = false;       // the visible browser list cross-fades, unless reloaded or refreshed
  bool artworkReload = false;  // the artwork is reloaded with a fade, then the refresh steps run
  bool trackCheck = false;     // the player is polled at once with the current track forgotten
};

// Filling one pane's controls from the settings, and writing them back on OK.
struct PrefsPaneSteps {
  std::function<void(winPreferences&)> load;
  std::function<void(winPreferences&, PrefsSaveMarks&)> save;
};

// The steps by pane code: 0 General, 21 Presentation (its basic controls), 31 Presentation (its
// expanded sections), 2 Virtual DJ, 3 Kiosk, 4 Browser, 5 Advanced, 6 Network. A pane adds its
// row in PrefsPaneSteps.cpp; a code without a row is filled with nothing and saved with nothing.
namespace PrefsPaneTable {

using Table = std::map<int, PrefsPaneSteps>;

// The steps of a pane code, or null when it has none.
const PrefsPaneSteps* Find(int code);

// Puts other steps in place of the panes' own (for tests and benchmarks) until the returned
// guard goes; the table the guard restores is the one that was in place before.
class Override {
 public:
  explicit Override(Table table);
  ~Override();
  Override(const Override&) = delete;
  Override& operator=(const Override&) = delete;

 private:
  const Table* previous_;
  Table table_;
};

}  // namespace PrefsPaneTable
