// The application's wiring installs every hook by which a lower layer reaches up: a hook nobody
// installs would leave its caller silently doing nothing in the running program.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "app/LayerHooks.h"
#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserListDelegate.h"
#include "controls/LargeList.h"
#include "core/PreferencesTable.h"
#include "platform/Hook.h"
#include "support/PlayerProcess.h"
#include "support/TestEnvironment.h"

namespace {

// The name given to each hook declared in src/ ("Hook<…> X{Group(), "X"}").
QSet<QString> DeclaredHookNames() {
  static const QRegularExpression declaration(QStringLiteral(R"re(\bHook<.*>\s+\w+\s*\{[^}"]*"([^"]+)")re"));
  QSet<QString> names;
  QDirIterator it(TestEnvironment::SourcePath(QStringLiteral("src")), {QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) names.insert(m.captured(1));
  }
  return names;
}

// "Group.Hook" for each hook in the table under "The hooks left" in docs/HOOKS.md: a row names its
// group in the first column and its hooks in the second, each in backticks.
QStringList HooksMdTable() {
  QFile page(TestEnvironment::SourcePath(QStringLiteral("docs/HOOKS.md")));
  if (!page.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
  QStringList hooks;
  bool inSection = false;
  for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
    if (line.startsWith(QLatin1String("## "))) inSection = line == QLatin1String("## The hooks left");
    if (!inSection || !line.startsWith(QLatin1String("| `"))) continue;
    const QStringList columns = line.split(u'|');
    if (columns.size() < 3) continue;
    const QString group = quoted.match(columns.at(1)).captured(1);
    for (const QRegularExpressionMatch& m : quoted.globalMatch(columns.at(2))) hooks << group + u'.' + m.captured(1);
  }
  hooks.sort();
  return hooks;
}

TEST(LayerHooks, TheLiveWiringLeavesNoHookUnset) {
  LayerHooks::Install();
  QStringList unset;
  for (const HookGroup* group : HookGroup::All()) unset << group->Unset();
  EXPECT_TRUE(unset.isEmpty()) << "hooks that nothing installs:\n  "
                               << unset.join(QStringLiteral("\n  ")).toStdString();
}

// A hook whose group the program never reaches would escape the test above: every hook declared in
// the sources must be a member of a group the program holds.
TEST(LayerHooks, EveryDeclaredHookIsInAGroupOfTheProgram) {
  LayerHooks::Install();
  QSet<QString> members;
  for (const HookGroup* group : HookGroup::All()) {
    for (const QString& name : group->Members()) members.insert(name);
  }
  const QSet<QString> declared = DeclaredHookNames();
  ASSERT_FALSE(declared.isEmpty());
  QStringList missing = (declared - members).values();
  missing.sort();
  EXPECT_TRUE(missing.isEmpty()) << "hooks declared but in no group of the program:\n  "
                                 << missing.join(QStringLiteral("\n  ")).toStdString();
}

// The hooks left are the few that docs/HOOKS.md names, each with its reason; the main window reaches
// the application through its shell (AppShell) and opens addresses with UrlOpener, not by hooks. A
// new hook fails here until it is written down there too.
TEST(LayerHooks, TheHooksLeftAreTheOnesHooksMdJustifies) {
  LayerHooks::Install();
  QStringList hooks;
  for (const HookGroup* group : HookGroup::All()) {
    for (const QString& name : group->Members()) hooks << QString::fromLatin1(group->Name()) + u'.' + name;
  }
  hooks.sort();
  const QStringList justified = HooksMdTable();
  ASSERT_FALSE(justified.isEmpty()) << "docs/HOOKS.md has no table of the hooks left";
  EXPECT_EQ(hooks, justified);
}

// A list kept in the settings file without its owner would be written back as it was loaded, and
// the feature would start empty: the live wiring registers an owner for every one.
TEST(LayerHooks, EveryListKeptInTheSettingsHasItsOwner) {
  LayerHooks::Install();
  EXPECT_EQ(Preferences::ListsWithoutOwner(), QList<QByteArray>());
}

// Answered by the browser as in the program, the list's launch button follows the real player.
TEST(LayerHooks, TheListsLaunchButtonFollowsTheRunningPlayer) {
  LayerHooks::Install();
  LargeList list;
  BrowserListDelegate browser;
  list.SetDelegate(&browser);
  list.OpenControl();
  PlayerProcess player;
  ASSERT_TRUE(player.Start());
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_FALSE(list.ShowLaunchButton);

  player.Stop();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !GlobalModule::iTunesIsOpen(); }, 5000));
  list.SetEmptyMessage(QStringLiteral("Loading..."));
  EXPECT_TRUE(list.ShowLaunchButton);
}

}  // namespace
