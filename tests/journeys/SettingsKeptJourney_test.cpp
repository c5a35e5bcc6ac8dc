// What the user stores survives what a desktop does to a program: a tunemark added and then a
// kill (a crash, the out-of-memory killer, a power cut) is in the settings file, and a second copy
// started on the same settings brings the running one back and ends, saving nothing over it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/KeyList.h"
#include "journeys/JourneyHarness.h"

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stored tunemark list in a settings file's bytes.
QByteArray StoredTunemarks(const QByteArray& settings) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(settings);
  return list.GetItem("Tunemarks");
}

class SettingsKeptJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(true);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
    ASSERT_TRUE(journey.Start()) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  }
  JourneyHarness journey;
};

TEST_F(SettingsKeptJourney, ATunemarkAddedBeforeAKillIsInTheSettingsFile) {
  ASSERT_TRUE(journey.PlayerCommand(QStringLiteral("play")));
  ASSERT_TRUE(JourneyHarness::WaitUntil(
      [&] { return journey.PlayerField(QStringLiteral("state")).contains(QStringLiteral("play")); }, 20000));
  const QString title = journey.PlayerField(QStringLiteral("nam"));
  ASSERT_FALSE(title.isEmpty());
  const QString main = journey.MainWindow();
  ASSERT_TRUE(journey.Focus(main));
  // The first start has saved nothing yet: what reaches the file is the tunemark's save.
  EXPECT_FALSE(QFileInfo::exists(journey.SettingsFile()));

  // Ctrl+D adds the song playing as a tunemark; pressed again should the display not have shown the
  // song yet.
  const auto stored = [&] { return StoredTunemarks(ReadBytes(journey.SettingsFile())).contains(title.toUtf8()); };
  bool saved = false;
  for (int press = 0; press < 4 && !saved; ++press) {
    ASSERT_TRUE(journey.Key(QStringLiteral("ctrl+d")));
    saved = JourneyHarness::WaitUntil(stored, 20000);
  }
  ASSERT_TRUE(saved) << "the tunemark of \"" << title.toStdString() << "\" never reached the settings file; log:\n"
                     << journey.ProgramLog().toStdString();

  ASSERT_TRUE(journey.Kill()) << journey.Error().toStdString();
  const QByteArray settings = ReadBytes(journey.SettingsFile());
  EXPECT_TRUE(StoredTunemarks(settings).contains(title.toUtf8()));
  EXPECT_EQ(KeyList::CompleteRecordsLength(settings), settings.size()) << "the settings file is not whole";
}

TEST_F(SettingsKeptJourney, ASecondCopyOnTheSameSettingsBringsTheFirstBackAndEnds) {
  const QString main = journey.MainWindow();
  bool ok = false;
  journey.XDoTool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), main}, &ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return journey.MainWindow().isEmpty(); }));

  QProcess second;
  second.setProcessEnvironment(journey.Environment());
  second.start(JourneyHarness::ProgramPath(), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  ASSERT_TRUE(second.waitForFinished(30000)) << "the second copy runs on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("already runs")));

  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return !journey.MainWindow().isEmpty(); }, 20000))
      << "the running copy did not come back";
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  // Neither copy has saved: the first has nothing to save yet, and the second never does.
  EXPECT_FALSE(QFileInfo::exists(journey.SettingsFile()));
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  EXPECT_TRUE(QFileInfo::exists(journey.SettingsFile()));
}

}  // namespace
