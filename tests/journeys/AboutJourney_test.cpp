// The About window as a user meets it, with openbox and with no window manager: opened from the
// Edit menu by keyboard, it takes the keyboard; the window manager offers no way to minimize it
// (minimizing it there would take the main window with it and leave an empty screen); Ctrl+W
// closes it, never the main window, whichever of the two is in front. The pictures are kept
// beside the test program, under journeys/AboutJourney/.
#include <gtest/gtest.h>

#include <QProcess>

#include "journeys/JourneyHarness.h"
#include "support/TestEnvironment.h"

namespace {

const QSize kAboutSize(284, 209);

class AboutJourney : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(Openbox(), {QStringLiteral("xprop")}));
    JourneyHarness::Options options;
    options.windowManager = Openbox();
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    main = journey.MainWindow();
    ASSERT_FALSE(main.isEmpty());
  }
  bool Openbox() const { return GetParam(); }

  QString AboutWindow() const {
    for (const QString& window : journey.Windows()) {
      if (journey.Geometry(window).size() == kAboutSize) return window;
    }
    return {};
  }
  QString KeyboardWindow() const { return journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed(); }
  QString Property(const QString& window, const char* name) const {
    QProcess xprop;
    xprop.setProcessEnvironment(journey.Environment());
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QString::fromLatin1(name)});
    xprop.waitForFinished(10000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
  }

  // Edit > About Varnolite, by keyboard: the menu opens on its first item; Up wraps to its foot,
  // where About stands above Preferences and Check for Updates.
  QString OpenAbout() {
    QString about;
    for (int attempt = 0; attempt < 3 && about.isEmpty(); ++attempt) {
      journey.Focus(main);
      journey.Key({QStringLiteral("alt+e"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"),
                   QStringLiteral("Return")});
      JourneyHarness::WaitUntil([&] { return !(about = AboutWindow()).isEmpty(); }, 5000);
      if (about.isEmpty()) journey.Key(QStringLiteral("Escape"));  // a menu left open
    }
    return about;
  }
  bool AboutGone() {
    return JourneyHarness::WaitUntil([&] { return AboutWindow().isEmpty(); }, 10000);
  }

  JourneyHarness journey;
  QString main;
};

TEST_P(AboutJourney, OpensWithTheKeyboardCannotBeMinimizedAndCtrlWClosesItNotTheProgram) {
  QString about = OpenAbout();
  ASSERT_FALSE(about.isEmpty()) << "no About window";
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return KeyboardWindow() == about; }, 10000))
      << "the About window did not get the keyboard";
  journey.Screenshot(QStringLiteral("about"));
  if (Openbox()) {
    // What the window manager lets the user do with it, as it decided when it framed the window.
    QString actions;
    ASSERT_TRUE(JourneyHarness::WaitUntil(
        [&] { return (actions = Property(about, "_NET_WM_ALLOWED_ACTIONS")).contains(QStringLiteral("CLOSE")); },
        10000))
        << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << actions.toStdString();
  }

  // Ctrl+W with the About window in front closes it.
  journey.Key(QStringLiteral("ctrl+w"));
  EXPECT_TRUE(AboutGone()) << "Ctrl+W left the About window open";
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  EXPECT_EQ(journey.MainWindow(), main);

  // With the main window in front instead, Ctrl+W still closes the About window, not the program.
  about = OpenAbout();
  ASSERT_FALSE(about.isEmpty()) << "no About window the second time";
  ASSERT_TRUE(journey.Focus(main));
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return KeyboardWindow() == main; }, 10000));
  journey.Key(QStringLiteral("ctrl+w"));
  EXPECT_TRUE(AboutGone()) << "Ctrl+W with the main window in front left the About window open";
  EXPECT_TRUE(journey.Alive()) << "Ctrl+W quit the program: " << journey.ProgramState().toStdString();
  EXPECT_EQ(journey.MainWindow(), main);
  journey.Screenshot(QStringLiteral("about-closed"));
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, AboutJourney, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "bare"; });

}  // namespace
