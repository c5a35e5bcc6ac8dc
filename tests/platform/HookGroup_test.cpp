// Hooks gathered in groups: a group names its unset members (not those left empty on purpose),
// copies stay out of it, an unset hook answers its result type's default and reports its first call.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Hook.h"

namespace {

HookGroup& Group() {
  static HookGroup group("Sample");
  return group;
}

Hook<int(int)> Twice{Group(), "Twice"};
Hook<void()> Ping{Group(), "Ping"};
Hook<QString()> Name{Group(), "Name", Hook<QString()>::EmptyOnPurpose{"nothing on this system answers"}};

// Puts every hook of the sample group back to unset, and the report where it was.
class HookGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = HookGroup::SetUnsetCallReport([this](const QString& hook) { reports << hook; });
  }
  void TearDown() override {
    Twice = nullptr;
    Ping = nullptr;
    HookGroup::SetUnsetCallReport(saved);
  }
  QStringList reports;
  HookGroup::UnsetCallReport saved;
};

TEST_F(HookGroupTest, NamesItsUnsetMembersButNotThoseEmptyOnPurpose) {
  EXPECT_EQ(Group().Members(), (QStringList{"Twice", "Ping", "Name"}));
  EXPECT_EQ(Group().Unset(), (QStringList{"Sample.Twice", "Sample.Ping"}));
  EXPECT_EQ(Group().EmptyOnPurpose(), QStringList{"Sample.Name: nothing on this system answers"});
  Twice = [](int n) { return 2 * n; };
  EXPECT_EQ(Group().Unset(), QStringList{"Sample.Ping"});
  Ping = [] {};
  EXPECT_TRUE(Group().Unset().isEmpty());
  Ping = nullptr;
  EXPECT_EQ(Group().Unset(), QStringList{"Sample.Ping"});
  EXPECT_NE(std::find(HookGroup::All().begin(), HookGroup::All().end(), &Group()), HookGroup::All().end());
}

TEST_F(HookGroupTest, AnUnsetHookAnswersTheDefaultAndReportsItsFirstCallOnly) {
  EXPECT_EQ(Twice(4), 0);
  EXPECT_EQ(Twice(5), 0);
  Ping();
  EXPECT_FALSE(bool(Ping));  // asking counts as calling: it is already reported
  // Left empty on purpose: nothing to report.
  EXPECT_EQ(Name(), QString());
  EXPECT_EQ(reports, (QStringList{"Sample.Twice", "Sample.Ping"}));
  Twice = [](int n) { return 2 * n; };
  EXPECT_EQ(Twice(4), 8);
}

TEST_F(HookGroupTest, CopiesKeepTheFunctionAndTheNameButStayOutOfTheGroup) {
  Twice = [](int n) { return 2 * n; };
  const auto kept = std::exchange(Twice, [](int n) { return 3 * n; });
  EXPECT_EQ(kept(2), 4);
  EXPECT_EQ(kept.FullName(), QStringLiteral("Sample.Twice"));
  EXPECT_EQ(Twice(2), 6);
  Twice = kept;
  EXPECT_EQ(Twice(2), 4);
  EXPECT_EQ(Group().Members().count(QStringLiteral("Twice")), 1);
}

}  // namespace
