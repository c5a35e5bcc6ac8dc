#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "bridge/ScriptOperations.h"
#include "platform/Bundle.h"
#include "platform/ScriptRunner.h"
#include "platform/SystemAuthorization.h"

namespace {

struct Recorded {
  QString operation;
  QVariantList arguments;
};

class FakePlayer {
 public:
  explicit FakePlayer(QByteArray reply, bool answered = true) {
    ScriptRunner::SetFake([this, reply, answered](const QString& op, const QVariantList& args) {
      runs.push_back({op, args});
      return ScriptReply{reply, answered};
    });
  }
  ~FakePlayer() { ScriptRunner::SetFake({}); }
  std::vector<Recorded> runs;
};

TEST(ScriptOperations, EveryOperationHasItsScriptFileInTheBundle) {
  const QStringList names = ScriptOperations::AllScriptNames();
  EXPECT_EQ(names.size(), 44);
  for (const QString& name : names) {
    EXPECT_TRUE(QFileInfo(Bundle::ResourcePath(name + QStringLiteral(".scpt"))).isFile()) << name;
  }
  for (const ScriptOperation* op : std::initializer_list<const ScriptOperation*>{
           &_x_DoGetStatus, &_x_DoVolumeFade, &_x_SetAirPlayProperties, &_x_BrowserExportArtForSong,
           &_x_LyrScptCreatePlaylist, &_x_CheckAuthorization}) {
    EXPECT_EQ(QFileInfo(op->ScriptFile()).fileName(), op->Name() + QStringLiteral(".scpt"));
    EXPECT_TRUE(names.contains(op->Name()));
  }
}

TEST(ScriptOperations, RunsHandTheirArgumentsOnUnchangedAndReturnTheReplyAsItCame) {
  FakePlayer fake(QByteArray("  <result>true</result>\n"));
  EXPECT_EQ(_x_iTunesAction({QStringLiteral("3")}), QByteArray("  <result>true</result>\n"));
  _x_ShowCurrentSong();
  EXPECT_EQ(_x_DoVolumeFade.WithReply({QStringLiteral("70")}), QByteArray("  <result>true</result>\n"));
  _x_DoVolumeFade({QStringLiteral("-1")});
  ASSERT_EQ(fake.runs.size(), 4u);
  EXPECT_EQ(fake.runs[0].operation, QStringLiteral("iTunesAction"));
  EXPECT_EQ(fake.runs[0].arguments, QVariantList{QStringLiteral("3")});
  EXPECT_EQ(fake.runs[1].operation, QStringLiteral("ShowCurrentSong"));
  EXPECT_TRUE(fake.runs[1].arguments.isEmpty());
  EXPECT_EQ(fake.runs[2].operation, QStringLiteral("DoVolumeFade"));
  EXPECT_EQ(fake.runs[3].operation, QStringLiteral("DoVolumeFade"));
}

TEST(ScriptRunner, WithoutAPlayerEveryRunIsNoAnswer) {
  ScriptRunner::DropConnections();
  const ScriptReply reply = _x_DoGetStatus.Call({QString()});
  EXPECT_FALSE(reply.answered);
  EXPECT_TRUE(reply.text.isEmpty());
  EXPECT_TRUE(_x_DoGetVolume().isEmpty());
}

TEST(ScriptRunner, AMissingScriptFileIsNoAnswer) {
  QTemporaryDir empty;
  const QString resources = Bundle::ResourcesFolder();
  Bundle::SetResourcesFolderOverride(empty.path());
  const ScriptReply reply = _x_DoGetVolume.Call();
  Bundle::SetResourcesFolderOverride(resources);
  EXPECT_FALSE(reply.answered);
  EXPECT_FALSE(ScriptRunner::Execute(QString(), {}).answered);
  EXPECT_FALSE(ScriptRunner::Execute(QDir(empty.path()).filePath(QStringLiteral("Nope.scpt")), {}).answered);
}

TEST(CheckAuthorization, GrantsOnlyWhenTheCheckSucceeds) {
  struct Case {
    const char* program;
    QStringList arguments;
    QByteArray expected;
  } cases[] = {
      {"/bin/sh", {QStringLiteral("-c"), QStringLiteral("exit 0")}, QByteArrayLiteral("true")},
      {"/bin/sh", {QStringLiteral("-c"), QStringLiteral("exit 126")}, QByteArray()},   // dismissed
      {"/bin/sh", {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, QByteArray()},  // crashed
      {"/nonexistent/pkexec", {}, QByteArray()},                                         // not installed
  };
  for (const Case& c : cases) {
    SystemAuthorization::SetCheckCommandForTest(QString::fromLatin1(c.program), c.arguments);
    EXPECT_EQ(_x_CheckAuthorization(), c.expected) << c.arguments.join(QLatin1Char(' ')).toStdString();
  }
  SystemAuthorization::SetCheckCommandForTest(QString(), {});
}

}  // namespace
