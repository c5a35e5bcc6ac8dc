// A new kiosk password typed ahead of its window, as a quick user types it: from fresh settings,
// Ctrl+K, Return on Authorize, Return on the alert that no password is set up yet, and typing
// begins while the system's administrator prompt is still out (a stand-in that answers when the
// journey says so). Meanwhile the keyboard is back on the main window, with the browser's search
// field in it. The keys typed there must reach neither the window (no search, no song played) nor
// the player, and must land in the password window once it comes, in order with what is typed
// into it afterwards: the password set up is the one typed. The built program on a virtual X
// server, with openbox and with no window manager, several times over each. And the whole line
// typed at once from the alert's Return on, on two busy cores, while the prompt comes and goes and
// the password window comes: no key of it may be lost on the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "kiosk/KioskPasswordRules.h"
#include "support/TestEnvironment.h"

namespace {

// The password window in set-up mode (the password and its confirmation) and the kiosk dialog
// share the width; the set-up window has its design height.
constexpr int kKioskWidth = 474;
constexpr int kSetUpHeight = 176;
constexpr int kEntryHeight = 133;

// A stand-in for pkexec, first on the program's PATH: it says it was asked, then waits for the
// journey's answer on a pipe and grants, as an administrator who takes a while over the real
// prompt. Until the answer the program is inside the request, between the alert and the password
// window.
class SlowAdministrator {
 public:
  SlowAdministrator() {
    if (!dir_.isValid() || ::mkfifo(Answer().toLocal8Bit().constData(), 0600) != 0) return;
    QFile script(dir_.filePath(QStringLiteral("pkexec")));
    if (!script.open(QIODevice::WriteOnly)) return;
    script.write("#!/bin/sh\n: > '" + Asked().toLocal8Bit() + "'\nread -r answer < '" + Answer().toLocal8Bit() +
                 "'\nexit 0\n");
    script.close();
    ready_ = script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  bool Ready() const { return ready_; }
  QString Path() const { return dir_.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"); }
  bool WasAsked() const { return QFile::exists(Asked()); }
  // Grants the request it was asked (the pipe has its reader once the stand-in waits on it).
  bool Grant() const {
    int pipe = -1;
    JourneyHarness::WaitUntil(
        [&] { return (pipe = ::open(Answer().toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 10000);
    if (pipe < 0) return false;
    const bool written = ::write(pipe, "yes\n", 4) == 4;
    ::close(pipe);
    return written;
  }

 private:
  QString Asked() const { return dir_.filePath(QStringLiteral("asked")); }
  QString Answer() const { return dir_.filePath(QStringLiteral("answer")); }
  QTemporaryDir dir_;
  bool ready_ = false;
};

// A stand-in for pkexec that grants on its own after `answerMs`, as an administrator who knows the
// password does, so that typing started before it runs on through the password window's coming.
class QuickAdministrator {
 public:
  explicit QuickAdministrator(int answerMs) {
    QFile script(dir_.filePath(QStringLiteral("pkexec")));
    if (!dir_.isValid() || !script.open(QIODevice::WriteOnly)) return;
    script.write("#!/bin/sh\nsleep " + QByteArray::number(answerMs / 1000.0) + "\nexit 0\n");
    script.close();
    ready_ = script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  bool Ready() const { return ready_; }
  QString Path() const { return dir_.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"); }

 private:
  QTemporaryDir dir_;
  bool ready_ = false;
};

// A busy machine for as long as it lives: this process, and so the display, the window manager and
// the program it starts, runs on two cores only; Burn puts CPU burners beside them on the same cores
// (each bounded in time, in case the journey dies before it ends them).
class BusyCores {
 public:
  BusyCores() {
    if (::sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &two);
        ++taken;
      }
    }
    pinned_ = ::sched_setaffinity(0, sizeof two, &two) == 0;
  }
  void Burn(int burners = 3) {
    for (int i = 0; i < burners; ++i) {
      auto& burner = burners_.emplace_back(std::make_unique<QProcess>());
      burner->setStandardOutputFile(QProcess::nullDevice());
      burner->start(QStringLiteral("timeout"), {QStringLiteral("120"), QStringLiteral("yes")});
    }
  }
  ~BusyCores() {
    // A term, not a kill: `timeout` hands a term on to its burner, while a killed `timeout` would
    // leave the burner running on, unbounded, for the rest of the suite.
    for (auto& burner : burners_) burner->terminate();
    for (auto& burner : burners_) {
      if (burner->waitForFinished(5000)) continue;
      burner->kill();
      burner->waitForFinished(1000);
    }
    if (pinned_) ::sched_setaffinity(0, sizeof before_, &before_);
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  cpu_set_t before_{};
  bool pinned_ = false;
  std::vector<std::unique_ptr<QProcess>> burners_;
};

// The window manager a journey runs under.
enum class Desktop { Bare, Openbox };

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) {
  return info.param == Desktop::Openbox ? "Openbox" : "NoWindowManager";
}

QString FocusedWindow(const JourneyHarness& journey) {
  return journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed();
}

QString WindowSized(const JourneyHarness& journey, const std::function<bool(QSize)>& fits) {
  for (const QString& window : journey.Windows()) {
    if (fits(journey.Geometry(window).size())) return window;
  }
  return {};
}

QString SetUpWindow(const JourneyHarness& journey) {
  return WindowSized(journey, [](QSize s) { return s == QSize(kKioskWidth, kSetUpHeight); });
}

QString KioskQuestion(const JourneyHarness& journey) {
  return WindowSized(journey, [](QSize s) {
    return s.width() == kKioskWidth && s.height() != kSetUpHeight && s.height() != kEntryHeight;
  });
}

// The alert before the authorization: the program's one window besides the main window then.
QString Alert(const JourneyHarness& journey) {
  const QString main = journey.MainWindow();
  for (const QString& window : journey.Windows()) {
    if (window != main && journey.Geometry(window).width() != kKioskWidth) return window;
  }
  return {};
}

// Types `keys`, where a tab and a new line stand for the Tab and Return keys.
void TypeKeys(JourneyHarness& journey, const QString& keys) {
  QString text;
  const auto flush = [&] {
    if (!text.isEmpty()) journey.Type(text);
    text.clear();
  };
  for (const QChar c : keys) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
      flush();
      journey.Key(c == QLatin1Char('\t') ? QStringLiteral("Tab") : QStringLiteral("Return"));
    } else {
      text += c;
    }
  }
  flush();
}

const QString kTypedPassword = QStringLiteral("open sesame");

// The password, a Tab to its confirmation, the confirmation and Return, split where the password
// window comes: typed ahead of it, and typed into it.
struct Split {
  const char* ahead;
  const char* after;
};
constexpr Split kSplits[] = {
    {"open sesame\topen sesame", "\n"},
    {"open ses", "ame\topen sesame\n"},
    {"o", "pen sesame\topen sesame\n"},
};

// The keys of `text` in xdotool's names, a tab and a new line standing for Tab and Return.
QStringList KeyNames(const QString& text) {
  QStringList names;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      names << QStringLiteral("Tab");
    } else if (c == QLatin1Char('\n')) {
      names << QStringLiteral("Return");
    } else if (c == QLatin1Char(' ')) {
      names << QStringLiteral("space");
    } else {
      names << QString(c);
    }
  }
  return names;
}

// How many tries of the typing through the gap a run makes on each desktop: a few in the suite,
// more by hand (VARNOLITE_TYPE_AHEAD_TRIES) to count how often a key goes astray on a busy machine.
int TriesThroughTheGap() {
  bool ok = false;
  const int tries = qEnvironmentVariableIntValue("VARNOLITE_TYPE_AHEAD_TRIES", &ok);
  return ok && tries > 0 ? tries : 3;
}

class KioskTypeAheadJourney : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override { VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(GetParam() == Desktop::Openbox)); }

  // A fresh start with `path` for the program (its stand-in administrator), up to the browser's
  // settled home list: `main`, `home` (the screen then) and the player's state are kept.
  void StartAtHome(JourneyHarness& journey, const QString& path) {
    JourneyHarness::Options options;
    options.windowManager = GetParam() == Desktop::Openbox;
    options.environment.insert(QStringLiteral("PATH"), path);
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    main = journey.MainWindow();
    const QRect frame = journey.Geometry(main);
    QImage last;
    ASSERT_TRUE(journey.WaitForScreen(
        QStringLiteral("home"),
        [&](const QImage& shot) {
          const bool settled = !last.isNull() && SearchField(journey, shot) == SearchField(journey, last) &&
                               BrowserScreen::MostlyAlike(journey.Crop(shot, main, BrowserScreen::ListArea(frame)),
                                                          journey.Crop(last, main, BrowserScreen::ListArea(frame)));
          last = shot;
          return settled && BrowserScreen::ListShowsRows(journey, shot);
        },
        20000, &home))
        << "no home list";
    playerBefore = Player(journey);
  }

  QImage SearchField(const JourneyHarness& journey, const QImage& shot) const {
    return journey.Crop(shot, main, BrowserScreen::NavigationBar(journey.Geometry(main)));
  }
  static QString Player(const JourneyHarness& journey) {
    const auto status = journey.PlayerStatus();
    return status.value(QStringLiteral("state")) + QLatin1Char(' ') + status.value(QStringLiteral("trackid"));
  }

  // Ctrl+K (again while the window is still settling), Authorize, and the alert with the keyboard.
  void OpenTheAlert(JourneyHarness& journey) {
    QString question;
    for (int attempt = 0; attempt < 4 && question.isEmpty(); ++attempt) {
      journey.Focus(main);
      journey.Key(QStringLiteral("ctrl+k"));
      JourneyHarness::WaitUntil([&] { return !(question = KioskQuestion(journey)).isEmpty(); }, 4000);
    }
    ASSERT_FALSE(question.isEmpty()) << "no kiosk dialog";
    ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return FocusedWindow(journey) == question; }, 10000));
    journey.Key(QStringLiteral("Return"));
    QString alert;
    ASSERT_TRUE(JourneyHarness::WaitUntil(
        [&] { return !(alert = Alert(journey)).isEmpty() && FocusedWindow(journey) == alert; }, 10000))
        << "no alert with the keyboard";
  }

  // The password window gone, the program quit: whether the password set up is the one typed.
  bool PasswordSetUp(JourneyHarness& journey, int round) {
    const bool closed = JourneyHarness::WaitUntil([&] { return SetUpWindow(journey).isEmpty(); }, 15000);
    EXPECT_TRUE(closed) << "the password window stayed: the password and its confirmation differ, or the "
                           "Return was lost";
    journey.Screenshot(QStringLiteral("set-up-") + QString::number(round));
    EXPECT_EQ(Player(journey), playerBefore) << "keys typed ahead reached the player";
    EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
    bool verifies = false;
    JourneySettings::Read(journey.Home(), [&] {
      verifies =
          KioskPasswordRules::Verifies(kTypedPassword, Preferences::KioskPassword, Preferences::KioskPasswordSalt);
    });
    EXPECT_TRUE(verifies) << "the password set up is not the one typed";
    return closed && verifies;
  }

  // One try from a fresh start: what is typed ahead, then into the window.
  void TypeAheadOnce(const Split& split, int round) {
    SlowAdministrator administrator;
    ASSERT_TRUE(administrator.Ready());
    JourneyHarness journey;
    ASSERT_NO_FATAL_FAILURE(StartAtHome(journey, administrator.Path()));
    ASSERT_NO_FATAL_FAILURE(OpenTheAlert(journey));
    journey.Key(QStringLiteral("Return"));

    // The administrator's prompt is out and the keyboard is back on the main window: typed now.
    ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return administrator.WasAsked(); }, 15000))
        << "no authorization asked for" << journey.ProgramLog().toStdString();
    ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return FocusedWindow(journey) == main; }, 10000))
        << "the keyboard is not on the main window while the prompt is out";
    TypeKeys(journey, QString::fromLatin1(split.ahead));
    ASSERT_TRUE(administrator.Grant());

    const QString window = [&] {
      QString found;
      JourneyHarness::WaitUntil([&] { return !(found = SetUpWindow(journey)).isEmpty(); }, 15000);
      return found;
    }();
    ASSERT_FALSE(window.isEmpty()) << "no password window after the authorization";
    ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return FocusedWindow(journey) == window; }, 10000));
    const QImage shot = journey.Screenshot(QStringLiteral("typed-ahead-") + QString::number(round));
    EXPECT_EQ(SearchField(journey, shot), SearchField(journey, home))
        << "keys typed ahead reached the browser's search field";
    EXPECT_EQ(Player(journey), playerBefore) << "keys typed ahead reached the player";

    TypeKeys(journey, QString::fromLatin1(split.after));
    PasswordSetUp(journey, round);
  }

  // One try as a quick user types: Return on the alert and the whole password line at once, 40 ms
  // a key, while the alert closes, the administrator's prompt comes and goes and the password window
  // comes. The password set up is the one typed only when every key reached the password window, in
  // order: a key lost or gone to the main window leaves a field short (or no Tab, no Return).
  bool TypeThroughTheGapOnce(int round) {
    BusyCores busy;
    QuickAdministrator administrator(500);
    EXPECT_TRUE(administrator.Ready());
    JourneyHarness journey;
    StartAtHome(journey, administrator.Path());
    if (HasFatalFailure()) return false;
    // Busy from the kiosk command on; the start itself has its own journeys.
    busy.Burn();
    OpenTheAlert(journey);
    if (HasFatalFailure()) return false;
    journey.Key(QStringList{QStringLiteral("Return")} +
                KeyNames(kTypedPassword + QLatin1Char('\t') + kTypedPassword + QLatin1Char('\n')));
    const bool setUp = PasswordSetUp(journey, round);
    std::printf("type-ahead try %d: %s\n", round, setUp ? "every key in the password window" : "A KEY WENT ASTRAY");
    return setUp;
  }

  QString main;
  QImage home;
  QString playerBefore;
};

TEST_P(KioskTypeAheadJourney, APasswordTypedAheadOfItsWindowGoesIntoItAndNowhereElse) {
  int round = 0;
  for (const Split& split : kSplits) {
    SCOPED_TRACE(std::string("typed ahead: ") + split.ahead);
    TypeAheadOnce(split, ++round);
  }
}

// Typed at once from the alert's Return on, through the alert's closing, the administrator's prompt
// and the password window's coming, on a busy machine: each key lands in the password window, in
// order, every time.
TEST_P(KioskTypeAheadJourney, APasswordTypedThroughEveryGapLosesNoKey) {
  const int tries = TriesThroughTheGap();
  int whole = 0;
  for (int round = 1; round <= tries; ++round) {
    SCOPED_TRACE("try " + std::to_string(round));
    whole += TypeThroughTheGapOnce(round) ? 1 : 0;
    if (HasFatalFailure()) break;  // a try that could not be made: no later try counts either
  }
  std::printf("type-ahead tries whole: %d of %d\n", whole, tries);
  EXPECT_EQ(whole, tries);
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManagerAndWithout, KioskTypeAheadJourney,
                         ::testing::Values(Desktop::Openbox, Desktop::Bare), DesktopName);

}  // namespace
