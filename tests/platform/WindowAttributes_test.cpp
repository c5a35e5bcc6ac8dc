/*
 * Checks window attribute bits, window opacity and the keep-awake inhibit. The window tests change
 * plain QWidgets and read the result back from Qt's flags, sizes and opacity as well as from the
 * recorded bits. The keep-awake tests report activity through UpdateIdle, first against a fake
 * that logs its calls, then against a screen saver object on a private D-Bus daemon. PowerManager
 * is used without an instance, so the inhibitor and the hold time set here are shared state, and
 * Reset has to run before the objects an inhibitor writes to are gone.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QWidget>
#include <cstring>

#include "platform/CarbonWindowAttributes.h"
#include "platform/HIWindow.h"
#include "platform/PowerManager.h"
#include "support/TestEnvironment.h"

namespace {

// Copies each word out with memcpy, since the bytes need not be aligned for a quint32. A tail
// shorter than four bytes is dropped: 10 bytes would give two words.
QList<quint32> Words(const QByteArray& list) {
  QList<quint32> out;
  for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
    quint32 v;
    std::memcpy(&v, list.constData() + at, 4);
    out << v;
  }
  return out;
}

TEST(HIWindow, AttributeBitListsEndInAZeroAndTreatALoneZeroAsNothing) {
  EXPECT_EQ(Words(HIWindow::AttributeBitList({})), QList<quint32>({0}));
  EXPECT_EQ(Words(HIWindow::AttributeBitList({0})), QList<quint32>({0}));
  EXPECT_EQ(Words(HIWindow::AttributeBitList({28})), QList<quint32>({28, 0}));
  // Two bits and the closing zero are 3 * 4 = 12 bytes. The raw size is checked because Words
  // would hide an incomplete tail.
  EXPECT_EQ(HIWindow::AttributeBitList({10, 22}).size(), 12);
  EXPECT_EQ(Words(HIWindow::AttributeBitList({10, 22})), QList<quint32>({10, 22, 0}));
}

TEST(HIWindow, ChangesAreRecordedAndTheTitleBarBitApplies) {
  QWidget w;
  // The bits to set come first and those to clear second; a lone zero on either side changes
  // nothing.
  EXPECT_EQ(HIWindow::HIWindowChangeAttributes(&w, {HIWindow::kBitNoTitleBar}, {0}), 0);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(HIWindow::AttributeBits(&w), QList<int>({10}));
  HIWindow::HIWindowChangeAttributes(&w, {0}, {10});
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(HIWindow::AttributeBits(&w).isEmpty());
  EXPECT_EQ(HIWindow::HIWindowChangeAvailability(&w, 1, 0), 0);
  EXPECT_EQ(HIWindow::Availability(&w), 1);
  // A null window is answered with 0, the same result as a change that worked.
  EXPECT_EQ(HIWindow::HIWindowChangeAttributes(nullptr, {10}, {}), 0);
}

TEST(CarbonWindowAttributes, AttributesSetAndClearOnlyTheirOwnBits) {
  QWidget w;
  w.resize(300, 200);
  // This minimum differs from the current size and from Qt's default, so limits that come back can
  // be told from limits merely dropped.
  w.setMinimumSize(100, 50);
  // Not resizable: the size is held; allowed again: the limits it had come back.
  CarbonWindowAttributes::Attribute(&w, CarbonWindowAttributes::kResizable, false);
  EXPECT_EQ(w.minimumSize(), QSize(300, 200));
  EXPECT_EQ(w.maximumSize(), QSize(300, 200));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  CarbonWindowAttributes::Attribute(&w, CarbonWindowAttributes::kResizable, true);
  EXPECT_EQ(w.minimumSize(), QSize(100, 50));
  EXPECT_EQ(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  // Qt hides a widget whose window flags are set anew, so the window must be showing here for the
  // visibility check below to mean anything.
  w.show();
  CarbonWindowAttributes::Attribute(&w, CarbonWindowAttributes::kNoTitleBar | CarbonWindowAttributes::kNoShadow, true);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
  EXPECT_TRUE(w.isVisible());  // a visible window stays visible when its flags change
  CarbonWindowAttributes::Attribute(&w, CarbonWindowAttributes::kHideOnSuspend, false);
  // The whole mask is compared, so a stray bit would show; kResizable is still set from the
  // earlier call.
  EXPECT_EQ(CarbonWindowAttributes::Attributes(&w), CarbonWindowAttributes::kNoTitleBar |
                                                        CarbonWindowAttributes::kNoShadow |
                                                        CarbonWindowAttributes::kResizable);
  CarbonWindowAttributes::Attribute(nullptr, 16, true);  // no window: nothing
}

TEST(CarbonWindowAttributes, AlphaOnlyWithinZeroToOne) {
  QWidget w;
  CarbonWindowAttributes::SetWindowAlpha(&w, 0.85f);
  EXPECT_NEAR(w.windowOpacity(), 0.85, 0.01);
  // A value out of range is ignored, not clamped: clamping 1.5 would give 1.0, yet 0.85 stays.
  CarbonWindowAttributes::SetWindowAlpha(&w, 1.5f);
  EXPECT_NEAR(w.windowOpacity(), 0.85, 0.01);
  CarbonWindowAttributes::SetWindowAlpha(&w, -0.1f);
  EXPECT_NEAR(w.windowOpacity(), 0.85, 0.01);
  CarbonWindowAttributes::SetWindowAlpha(&w, 0.0f);
  EXPECT_NEAR(w.windowOpacity(), 0.0, 0.01);
  CarbonWindowAttributes::SetWindowAlpha(&w, 1.0f);
  EXPECT_NEAR(w.windowOpacity(), 1.0, 0.01);
}

// ---- Keep-awake.

struct FakeInhibitor : PowerManager::Inhibitor {
  QStringList* log;
  bool grant = true;
  // Raised before use, so the first cookie handed out is 42.
  quint32 next = 41;
  std::function<void(bool, quint32)> pending;  // held back when answerLater
  bool answerLater = false;
  // Unless answerLater is set, the answer comes inside this call, so a test can check the state
  // right after UpdateIdle.
  void Inhibit(std::function<void(bool, quint32)> done) override {
    *log << QStringLiteral("Inhibit");
    if (answerLater)
      pending = std::move(done);
    else
      done(grant, ++next);
  }
  void UnInhibit(quint32 cookie) override { *log << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class PowerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeInhibitor>();
    fake->log = &log;
    // Ownership moves to PowerManager on the next line; this pointer is good only while the fake
    // stays installed.
    inhibitor = fake.get();
    PowerManager::SetInhibitorForTest(std::move(fake));
  }
  // Runs while the log member still exists, so an inhibit given back at this point has somewhere
  // to write.
  void TearDown() override { PowerManager::Reset(); }
  QStringList log;
  FakeInhibitor* inhibitor = nullptr;
};

TEST_F(PowerManagerTest, ReportsHoldOneInhibitUntilTheyStop) {
  // A minute is far longer than the test, so the hold cannot run out between the reports.
  PowerManager::SetHoldMsForTest(60000);
  PowerManager::UpdateIdle();
  PowerManager::UpdateIdle();
  PowerManager::UpdateIdle();
  EXPECT_EQ(log, QStringList({"Inhibit"}));
  EXPECT_TRUE(PowerManager::IsInhibiting());

  // Reports stop: the hold runs out and the inhibit goes.
  PowerManager::SetHoldMsForTest(5);
  // This report puts the 5 ms hold into effect. It adds no second Inhibit, because the first is
  // still held.
  PowerManager::UpdateIdle();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !PowerManager::IsInhibiting(); }));
  EXPECT_EQ(log, QStringList({"Inhibit", "UnInhibit 42"}));
  // A later report asks again.
  PowerManager::SetHoldMsForTest(60000);
  PowerManager::UpdateIdle();
  EXPECT_EQ(log.last(), QStringLiteral("Inhibit"));
}

TEST_F(PowerManagerTest, AnAnswerAfterTheHoldRanOutIsGivenBackAtOnce) {
  inhibitor->answerLater = true;
  PowerManager::SetHoldMsForTest(5);
  PowerManager::UpdateIdle();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !PowerManager::IsHolding(); }));
  // The answer comes by hand with cookie 7, which must be returned although nothing is held any
  // more.
  inhibitor->pending(true, 7);
  EXPECT_FALSE(PowerManager::IsInhibiting());
  EXPECT_EQ(log, QStringList({"Inhibit", "UnInhibit 7"}));
}

TEST_F(PowerManagerTest, ARefusalHoldsNothingAndNoInhibitorDoesNothing) {
  inhibitor->grant = false;
  PowerManager::UpdateIdle();
  EXPECT_FALSE(PowerManager::IsInhibiting());
  PowerManager::SetInhibitorForTest(nullptr);  // as without a session bus
  PowerManager::UpdateIdle();
  EXPECT_FALSE(PowerManager::IsInhibiting());
}

// The real desktop call, against a screen saver of our own on a private bus.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  QStringList calls;
 public Q_SLOTS:
  uint Inhibit(const QString& app, const QString& reason) {
    calls << QStringLiteral("Inhibit %1").arg(app);
    return 99;
  }
  void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

TEST(PowerManagerDBus, InhibitsTheScreenSaverOnTheBus) {
  VARNOLITE_NEEDS_TOOLS(TestEnvironment::MissingTools({QStringLiteral("dbus-daemon")}));
  QProcess daemon;
  daemon.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  ASSERT_TRUE(daemon.waitForStarted(3000)) << daemon.errorString().toStdString();
  // The daemon prints its address as one line; reading before the line is complete could give only
  // part of it.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return daemon.canReadLine(); }, 5000));
  const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
  {
    // The inner scope ends the connection handles and the saver before the named connections are
    // closed below.
    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("screensaver"));
    ASSERT_TRUE(service.isConnected());
    FakeScreenSaver saver;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                       QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is registered, so whoever finds the service also finds
    // the object.
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    // A second connection makes the calls cross the daemon as they would from another program.
    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    PowerManager::SetInhibitorForTest(PowerManager::MakeScreenSaverInhibitor(client));
    PowerManager::SetHoldMsForTest(60000);
    PowerManager::UpdateIdle();
    ASSERT_TRUE(TestEnvironment::WaitUntil([] { return PowerManager::IsInhibiting(); }));
    PowerManager::Reset();
    // UnInhibit reaches the saver only as events are processed, so the test waits for the second
    // call.
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return saver.calls.size() == 2; }));
    EXPECT_EQ(saver.calls, QStringList({"Inhibit Varnolite", "UnInhibit 99"}));
  }
  // Qt keeps a connection under its name until it is disconnected, even when the handles are gone.
  QDBusConnection::disconnectFromBus(QStringLiteral("screensaver"));
  QDBusConnection::disconnectFromBus(QStringLiteral("client"));
  daemon.terminate();
  daemon.waitForFinished(3000);
}

}  // namespace

#include "WindowAttributes_test.moc"
