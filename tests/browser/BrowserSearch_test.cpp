// The search field's cue, the choice between filtering and searching by level, and the filter.
#include <gtest/gtest.h>

#include "platform/TextField.h"

#include "BrowserFixture.h"

namespace {

// Each test starts with the field showing its grey cue, then calls Browser's static functions and
// reads the outcome from the list's rows or the field. Browser's state is static, so the field is
// lent to it in SetUp and taken back in TearDown.
class BrowserSearch : public BrowserFixture {
 protected:
  void SetUp() override {
    BrowserFixture::SetUp();
    Browser::editSearch = &field;
    field.SetTextColor(Color::Rgb(0x7F, 0x7F, 0x7F));
    field.SetText("Search");
  }
  void TearDown() override {
    // The field is a member of this fixture and dies with it, so the static pointer must not
    // outlive the test.
    Browser::editSearch = nullptr;
    BrowserFixture::TearDown();
  }
  // A level of the kind shown, above home.
  void ShowLevel(const QString& kind) {
    // The history lists run in parallel, one entry per level: index 0 is home with an empty kind,
    // index 1 the level under test.
    Browser::sHistoryTitle = {"Home", "Level"};
    Browser::sHistory = {LargeListState(), LargeListState()};
    Browser::sHistoryKind = {QString(), kind};
    Browser::sHistoryTarget = {QString(), QString()};
    Browser::bHistoryReload = {false, false};
    Browser::iHistoryPosition = 1;
  }
  TextField field;
};

TEST_F(BrowserSearch, TypingFiltersCategoryListsAndSearchesHomeAndResults) {
  const struct {
    const char* kind;
    int position;
    bool filters;
  } cases[] = {{"alb", 1, true},         {"pls", 1, true}, {"art", 1, true},
               {"search_all", 1, false}, {"", 1, false},   {"alb", 0, false}};
  // The level at the current position decides, not the deepest one: "alb" filters at position 1,
  // but at position 0 the kind read is home's empty one.
  for (const auto& c : cases) {
    ShowLevel(c.kind);
    Browser::iHistoryPosition = c.position;
    EXPECT_EQ(Browser::SearchShouldFilter(), c.filters) << c.kind << " at " << c.position;
  }
}

TEST_F(BrowserSearch, FilterHidesRowsWithoutTheTextAndKeepsTheSelection) {
  const struct {
    const char* title;
    const char* sub;
    const char* note;
  } rows[] = {
      {"Rain Dance", "", ""}, {"Sun", "RAINY Days", ""}, {"Moon", "", "after the rain"}, {"Dry", "Desert", "Sand"}};
  for (const auto& r : rows) {
    list->AddRow(r.title);
    list->rows.SubTitle.back() = r.sub;
    list->rows.Note.back() = r.note;
  }
  list->SetListIndex(3, false, false);
  Browser::FilterList("Rain");
  // "Rain" is found in a title, as "RAINY" in a subtitle and as "rain" in a note, so case does not
  // matter; "Dry" has it nowhere.
  EXPECT_EQ(list->rows.RowVisible, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(list->ListIndex(), 3);  // hidden, still selected
  EXPECT_EQ(list->ListIndexAsDisplayed(), -1);
  list->AddRow("Later");  // rows added afterwards show
  EXPECT_TRUE(list->rows.RowVisible.back());
  Browser::FilterList(QString());
  EXPECT_EQ(list->rows.RowVisible, (std::vector<bool>(5, true)));
}

TEST_F(BrowserSearch, ClearSearchOnlyActsOnUserText) {
  for (const char* title : {"a", "b"}) list->AddRow(title);
  // Hidden by hand, so that a ClearSearch that does act shows by bringing the row back.
  list->rows.RowVisible[1] = false;
  Browser::ClearSearch();  // the cue shows: nothing moves
  EXPECT_FALSE(list->rows.RowVisible[1]);
  EXPECT_FALSE(Browser::SearchHasUserText());

  field.SetTextColor(Color::Rgb(0, 0, 0));
  field.SetText("b");
  EXPECT_TRUE(Browser::SearchHasUserText());
  Browser::ClearSearch();
  EXPECT_EQ(field.Text(), "Search");
  EXPECT_EQ(field.TextColor(), Color::Rgb(0x7F, 0x7F, 0x7F));
  EXPECT_TRUE(list->rows.RowVisible[1]);
}

}  // namespace
