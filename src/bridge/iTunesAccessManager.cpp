#include "bridge/iTunesAccessManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "platform/Bundle.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"

namespace iTunesAccessManager {

namespace {
constexpr int kAnswerMemoryTicks = 120;
constexpr int kReturnToFrontTicks = 240;
constexpr int kReturnToFrontPeriodMs = 100;

bool AskUser(const QString& reason) {
  Dialogs::Question question;
  question.message = reason.isEmpty()
                         ? QStringLiteral("Varnolite needs to open iTunes.")
                         : QStringLiteral("Varnolite needs to open iTunes to ") + reason + QStringLiteral(".");
  question.explanation = QStringLiteral("Choose Cancel to continue with limited functionality.");
  question.buttons = {kOpenButton, QStringLiteral("Cancel"), kAlwaysOpenButton};
  question.cancelIndex = 1;
  switch (Dialogs::Ask(question)) {
    case 0:
      return true;
    case 2:
      Preferences::AskToOpeniTunes = false;
      return true;
    default:
      return false;
  }
}
}  // namespace

DelayProcessToFront::DelayProcessToFront(QObject* parent) : Timer(parent) {
  connect(this, &Timer::Action, this, [this] { Event_Action(); });
}

void DelayProcessToFront::Event_Action() {
  const QByteArray front = CarbonDeclares::GetFrontProcess();
  const bool waiting = Ticks() < timerCutoff && front == procRef;
  if (!waiting) SetMode(ModeOff);
  ReturnProcessToFront();
}

bool CanAccess(const QString& reason) {
  bool answer;
  if (GlobalModule::iTunesIsOpen()) {
    answer = GlobalModule::iTunesResponsive;
  } else if (!Preferences::AskToOpeniTunes) {
    answer = true;
  } else if (Ticks() - iLastAccessRequest < kAnswerMemoryTicks) {
    answer = bLastAccessResponse;
  } else {
    answer = AskUser(reason);
    bLastAccessResponse = answer;
    iLastAccessRequest = Ticks();  // the memory runs from the user's answer
  }
  if (GlobalModule::TargetMacOSX107OrLater() && answer && !GlobalModule::iTunesIsOpen()) {
    delete tmrProcess.data();
    tmrProcess = new DelayProcessToFront(QCoreApplication::instance());
    tmrProcess->procRef = CarbonDeclares::GetFrontProcess();
    tmrProcess->timerCutoff = Ticks() + kReturnToFrontTicks;
    OpeniTunes();
    tmrProcess->SetPeriod(kReturnToFrontPeriodMs);
    tmrProcess->SetMode(Timer::ModeMultiple);
  }
  return answer;
}

QString LocateiTunesApp() {
  const QFileInfo beside(Bundle::ExecutablesFolder() + QLatin1Char('/') + ProcessServices::kPlayerExecutableName);
  if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
  return QStandardPaths::findExecutable(ProcessServices::kPlayerExecutableName);
}

void OpeniTunes() {
  iTriedToOpen = Ticks();
  // Opening a player that runs already leaves it as it is: a second one would only find the
  // first holding the player's place and give up, complaining on the terminal.
  const QString executable = ProcessServices::IsPlayerRunning() ? QString() : LocateiTunesApp();
  if (!executable.isEmpty()) {
    const bool started = LaunchOverride ? LaunchOverride(executable) : ProcessServices::StartDetached(executable);
    // The request that asked for the player comes right after this: it waits for the new player
    // to come up instead of finding none.
    if (started) ScriptRunner::ExpectPlayerStart();
  }
  // The list's launch button shows that the player is starting.
  if (LaunchStarted) LaunchStarted();
}

qint64 TimeSinceTriedToOpen() { return Ticks() - iTriedToOpen; }

void BringProcessForwardFromPointer(const QByteArray& psn) {
  if (psn.isNull()) return;
  CarbonDeclares::SetFrontProcess(psn);
}

void ReturnProcessToFront() {
  if (tmrProcess) BringProcessForwardFromPointer(tmrProcess->procRef);
}

}  // namespace iTunesAccessManager

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_iTunesAccessManager.cpp"
