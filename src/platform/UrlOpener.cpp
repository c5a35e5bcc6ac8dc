#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Dialogs.h"

namespace UrlOpener {

namespace {

Opener& TestOpener() {
  static Opener opener;
  return opener;
}

void SayNoBrowser(const QUrl& url) { Dialogs::MsgBox(NoBrowserMessage(url)); }

// The desktop's opener, xdg-open, says by its exit status whether a handler took the address: it
// exits non-zero when it found none (no browser installed or configured). It is watched from the
// event loop, never waited for. The process object is left to its own end: one the program quits
// before it ends is not killed with it, as that would take the browser it is starting along.
bool StartDesktopOpener(const QString& opener, const QUrl& url) {
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url.toString(QUrl::FullyEncoded)});
  process->setStandardOutputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process, [process, url](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) SayNoBrowser(url);
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    SayNoBrowser(url);
    process->deleteLater();
  });
  process->start();
  return true;
}

bool OpenOnDesktop(const QUrl& url) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Only a full address goes on xdg-open's command line, where a word beginning with "-" would be
  // taken for an option.
  if (!opener.isEmpty() && url.isValid() && !url.isRelative()) return StartDesktopOpener(opener, url);
  return QDesktopServices::openUrl(url);
}

}  // namespace

bool Open(const QUrl& url) {
  if (const Opener& opener = TestOpener()) return opener(url);
  return OpenOnDesktop(url);
}

QString NoBrowserMessage(const QUrl& url) {
  return QStringLiteral("No web browser could be started to open %1").arg(url.toDisplayString());
}

Opener SetOpenerForTest(Opener opener) {
  Opener previous = std::move(TestOpener());
  TestOpener() = std::move(opener);
  return previous;
}

}  // namespace UrlOpener
