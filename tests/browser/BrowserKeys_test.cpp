// The browser's key decisions, and the dispatcher carrying them out on a list.
#include <gtest/gtest.h>

#include "bridge/ScriptArguments.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserMainWindow.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "platform/PointerKeys.h"
#include "platform/TextField.h"

#include "BrowserFixture.h"
#include "platform/KeyCodes.h"

namespace {

using BrowserKeys::Action;
using BrowserKeys::FieldAction;
namespace K = BrowserKeys;
using KeyCodes::Key;

// Keys are passed as strings, with letters as themselves, so the named keys are turned into
// strings once here and can stand in one table column beside QStringLiteral("a").
const QString kLeft = Key(KeyCodes::kLeft), kRight = Key(KeyCodes::kRight), kUp = Key(KeyCodes::kUp),
              kDown = Key(KeyCodes::kDown), kReturn = Key(KeyCodes::kReturn), kEnter = Key(KeyCodes::kEnter),
              kEscape = Key(KeyCodes::kEscape), kTab = Key(KeyCodes::kTab);

// Decide takes a key and a plain State and returns an Action, so each rule can be checked without
// a list or a window. The same key changes meaning with the state: at position 2, Left steps to
// the previous tile when grid is set but goes back in history when it is not, while Escape goes
// back in both.
TEST(BrowserKeys, DecisionTable) {
  const K::State rows{.position = 2};
  const K::State tiles{.grid = true, .position = 2};
  // With every field left at its default, both Escape and Left are expected to close the browser,
  // since there is no earlier level to go back to.
  const K::State home{};
  // This state and the next two differ in one flag each. Escape leaves the filter when
  // typingFilters and fieldHasText are both set; with either one false it goes back a level.
  const K::State filtered{.position = 2, .typingFilters = true, .fieldHasText = true};
  const K::State resultsWithText{.position = 2, .typingFilters = false, .fieldHasText = true};
  const K::State filterLevelEmptyField{.position = 2, .typingFilters = true, .fieldHasText = false};
  // Shift alone does not make Return play: the selected row must be playable too, otherwise Return
  // opens it as it would without Shift.
  const K::State shiftOnPlayable{.shift = true, .selectedPlayable = true, .position = 1};
  const K::State shiftOnOther{.shift = true, .selectedPlayable = false, .position = 1};
  const struct {
    const char* what;
    QString key;
    K::State state;
    Action action;
  } cases[] = {
      {"Left on tiles: previous tile", kLeft, tiles, Action::TileLeft},
      {"Left on rows: back", kLeft, rows, Action::HistoryBack},
      {"Escape on tiles: back", kEscape, tiles, Action::HistoryBack},
      {"Escape at home: closes", kEscape, home, Action::CloseBrowser},
      {"Left at home in rows: closes", kLeft, home, Action::CloseBrowser},
      {"Escape on a filtered level: the filter first", kEscape, filtered, Action::LeaveFilter},
      {"Escape on a filter level with an empty field", kEscape, filterLevelEmptyField, Action::HistoryBack},
      {"Escape on results with text: back", kEscape, resultsWithText, Action::HistoryBack},
      {"Right on tiles: next tile", kRight, tiles, Action::TileRight},
      {"Right on rows: opens, no blink", kRight, rows, Action::Open},
      {"Up", kUp, tiles, Action::MoveUp},
      {"Down", kDown, rows, Action::MoveDown},
      {"Return opens", kReturn, rows, Action::BlinkOpen},
      {"Enter opens", kEnter, rows, Action::BlinkOpen},
      {"Shift+Return on a playable row plays", kReturn, shiftOnPlayable, Action::BlinkPlay},
      {"Shift+Return on another row opens", kReturn, shiftOnOther, Action::BlinkOpen},
      {"a letter", QStringLiteral("a"), rows, Action::None},
      {"Tab", kTab, rows, Action::None},
  };
  // The description is streamed into the failure message, because all rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(K::Decide(c.key, c.state), c.action) << c.what;
}

// The rows also fix the precedence in DecideField. Tab and Escape are decided before the keyboard
// flag is looked at, so Escape with text empties the field even while the keyboard is shown. Next
// the keyboard takes the remaining keys, even Return with Command. Without it, Command decides
// whether Left and Right go to the browser, and Right alone stays in the field as editing.
TEST(BrowserKeys, SearchFieldTable) {
  const struct {
    const char* what;
    QString key;
    bool empty, keyboard, command;
    FieldAction action;
  } cases[] = {
      {"Tab leaves the field", kTab, false, true, false, FieldAction::Unfocus},
      {"Escape in an empty field: to the list", kEscape, true, true, false, FieldAction::FocusList},
      {"Escape with text empties it", kEscape, false, true, false, FieldAction::EmptyField},
      {"the keyboard shown takes letters", QStringLiteral("a"), false, true, false, FieldAction::ToKeyboard},
      {"the keyboard shown takes arrows", kDown, false, true, false, FieldAction::ToKeyboard},
      {"the keyboard shown takes Return", kReturn, false, true, true, FieldAction::ToKeyboard},
      {"Down: to the list", kDown, false, false, false, FieldAction::FocusList},
      {"Up: the browser", kUp, false, false, false, FieldAction::ToBrowser},
      {"Return: the browser", kReturn, false, false, false, FieldAction::ToBrowser},
      {"Enter: the browser", kEnter, true, false, false, FieldAction::ToBrowser},
      {"Command+Right: the browser", kRight, false, false, true, FieldAction::ToBrowser},
      {"Command+Left: the browser", kLeft, false, false, true, FieldAction::ToBrowser},
      {"Right alone moves the caret", kRight, false, false, false, FieldAction::Edit},
      {"a letter is typed", QStringLiteral("r"), false, false, false, FieldAction::Edit},
  };
  for (const auto& c : cases) EXPECT_EQ(K::DecideField(c.key, c.empty, c.keyboard, c.command), c.action) << c.what;
}

// The dispatcher on a real list: the player's keys with Command, the rest as decided. The main
// window around it takes the player's keys, closes its panel and runs the delayed search.
class BrowserHandleKey : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    // Called for its effect: the last test in this file does not call it and finds
    // winMain::Instance() null.
    Window();
    // Browser keeps a plain static pointer to this fixture's member, so TearDown has to set it
    // back to null before the field is destroyed.
    Browser::editSearch = &field;
    // The player's actions, by their code; every one succeeds.
    ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      operations << op;
      if (op == "iTunesAction") playerActions << args.value(0).toString();
      // Any operation other than the player action gets the playlist reply, whatever was asked
      // for.
      return ScriptReply{op == "iTunesAction" ? "<result>true</result>" : playlistReply.toUtf8(), true};
    });
    GivePlaylists(SamplePlaylistReply());
    // The tests expect Down and Up to change the index by one row, so the view is fixed before
    // Open.
    Preferences::BrowserDefaultView = "list";
    Browser::Open();
  }
  void TearDown() override {
    // The held modifiers are static test state; nullopt ends the override so that it does not
    // reach the next test.
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
    Browser::editSearch = nullptr;
    BrowserFixture::TearDown();
  }
  // Takes the code from the same argument builder the program uses, so the expected text matches
  // what the fake records as its first argument.
  static QString Code(int action) { return ScriptArguments::Action(action).value(0).toString(); }
  TextField field;
  QStringList playerActions;
};

TEST_F(BrowserHandleKey, CommandGoesToThePlayerFirstAndTheRestActsOnTheList) {
  // Row 1 has a neighbour on both sides, so a key that wrongly reached the list would show as a
  // changed index.
  list->SetListIndex(1, false, false);
  PointerKeys::SetHeldModifiersForTest(Qt::ControlModifier);
  EXPECT_TRUE(Browser::HandleKey(kRight, false));  // the next track: the selection stays
  EXPECT_EQ(playerActions, QStringList{Code(PlayerBarLogic::kNext)});
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_TRUE(Browser::HandleKey(kDown, false));  // the player's volume, not the list
  EXPECT_EQ(playerActions.last(), Code(PlayerBarLogic::kVolumeDown));
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_FALSE(Browser::HandleKey(QStringLiteral("q"), false));  // neither player nor browser

  PointerKeys::SetHeldModifiersForTest(Qt::NoModifier);
  EXPECT_TRUE(Browser::HandleKey(kDown, false));
  EXPECT_EQ(list->ListIndex(), 2);
  EXPECT_TRUE(Browser::HandleKey(kUp, false));
  EXPECT_EQ(list->ListIndex(), 1);
  // The two entries are the next track and the volume step from the Command part above.
  EXPECT_EQ(playerActions.size(), 2);  // without Command the player is not asked

  // Set by hand first, so that the false checked below can come from Escape alone.
  GlobalModule::BrowserOpen = true;
  EXPECT_TRUE(Browser::HandleKey(kEscape, false));  // home: the panel closes
  EXPECT_FALSE(GlobalModule::BrowserOpen);
}

TEST_F(BrowserHandleKey, EscapeTwiceOnAFilteredLevelClearsTheFilterThenGoesBack) {
  // Sets up a second level with three known titles, so the history stands at position 1 and Escape
  // has somewhere to go back to.
  Browser::sHistoryPullTitle = "Albums";
  Browser::sHistoryPullKind = "alb";
  Browser::sHistoryPullTarget = "";
  Browser::UpdateHistory(QString());
  list->DeleteAllRows();
  for (const char* title : {"Rain Songs", "Sunshine", "Night Rain"}) list->AddRow(title);
  Browser::AddHistory(QString(), QString(), QString());
  field.SetTextColor(Color::Rgb(0, 0, 0));
  field.SetText("rain");
  Browser::FilterList("rain");
  // Filtering hides rows and leaves them in the list: "rain" matches "Rain Songs" and "Night Rain"
  // whatever the case, and "Sunshine" is hidden.
  ASSERT_EQ(list->rows.RowVisible, (std::vector<bool>{true, false, true}));
  // The delay timer must be off here, or finding it running after Escape would prove nothing.
  ASSERT_EQ(Window()->tmrSearchDelay()->Mode(), Timer::ModeOff);

  EXPECT_TRUE(Browser::HandleKey(kEscape, false));
  EXPECT_EQ(Browser::iHistoryPosition, 1);  // the level stays
  EXPECT_EQ(list->rows.RowVisible, (std::vector<bool>{true, true, true}));
  // An emptied field reads "Search", so Text() is not an empty string here.
  EXPECT_EQ(field.Text(), "Search");
  EXPECT_EQ(Window()->tmrSearchDelay()->Mode(), Timer::ModeSingle);  // the empty text runs once more
  // The field's "Search" does not count as typed text, so the same key now goes back from position
  // 1 to 0.
  EXPECT_TRUE(Browser::HandleKey(kEscape, false));
  EXPECT_EQ(Browser::iHistoryPosition, 0);
}

// Without a main window (not built yet, or gone) the browser acts as with its panel closed: keys and
// row actions still work on its list, and no window is built on the way.
TEST_F(BrowserFixture, WithoutAMainWindowTheBrowserActsAsWithItsPanelClosed) {
  GivePlaylists(SamplePlaylistReply());
  Preferences::BrowserDefaultView = "list";
  Browser::Open();
  EXPECT_FALSE(Browser::IsVisible());
  EXPECT_TRUE(Browser::CurrentPlaylistID().isEmpty());
  list->SetListIndex(1, false, false);
  PointerKeys::SetHeldModifiersForTest(Qt::ControlModifier);
  Browser::HandleKey(kDown, false);  // no player bar to take it: the list moves
  // Ended before Escape is sent, so that Escape is handled without Command.
  PointerKeys::SetHeldModifiersForTest(std::nullopt);
  EXPECT_EQ(list->ListIndex(), 2);
  EXPECT_TRUE(Browser::HandleKey(kEscape, false));            // home: closing a closed panel does nothing
  Browser::PlayFromList(int(Titles().indexOf("Road Trip")));  // no busy state, no status poll to hurry
  // The play request still goes out to the player although there is no window to show its
  // progress.
  EXPECT_TRUE(operations.contains("BrowserPlayTrack"));
  // Checked last, so that it covers every call above.
  EXPECT_EQ(winMain::Instance(), nullptr);
}

}  // namespace
