/*
 * Drives a headless Chromium for tests, either for one screenshot by a process of its own or as a
 * long-running browser that takes commands. After Start, commands and answers travel as JSON over
 * two pipes, each message ended by a NUL. Call numbers a command, sends it and waits until
 * ReadAvailable has collected the answer with the same number. OpenPage returns a session, which
 * Evaluate, Box and Mouse need to reach that page. Stop closes the browser and the pipes, and the
 * destructor then removes the profile folder.
 */
#include "HeadlessChromium.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/TestEnvironment.h"

namespace {

QString MakeProfile() {
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/chromium-profile-XXXXXX"));
  // Otherwise the folder would be deleted when dir goes out of scope on return. The destructor of
  // HeadlessChromium removes it instead.
  dir.setAutoRemove(false);
  return dir.path();
}

}  // namespace

HeadlessChromium::HeadlessChromium() : profile_(MakeProfile()) {}

HeadlessChromium::~HeadlessChromium() {
  // The browser has to be gone first, since it writes to the profile while it runs.
  Stop();
  QDir(profile_).removeRecursively();
}

// Returns an empty string when neither name is found on the search path.
QString HeadlessChromium::Executable() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

// A fresh profile, nothing fetched from outside; as root the browser refuses to run sandboxed.
QStringList HeadlessChromium::Arguments() const {
  QStringList args{QStringLiteral("--headless"),
                   QStringLiteral("--disable-gpu"),
                   QStringLiteral("--disable-background-networking"),
                   QStringLiteral("--disable-component-update"),
                   QStringLiteral("--disable-sync"),
                   QStringLiteral("--disable-extensions"),
                   QStringLiteral("--disable-dev-shm-usage"),
                   QStringLiteral("--no-first-run"),
                   QStringLiteral("--no-default-browser-check"),
                   QStringLiteral("--hide-scrollbars"),
                   QStringLiteral("--mute-audio"),
                   QStringLiteral("--user-data-dir=") + profile_};
  if (geteuid() == 0) args << QStringLiteral("--no-sandbox");
  return args;
}

bool HeadlessChromium::Screenshot(const QString& url, const QSize& size, const QString& png, QString* error) {
  QProcess shot;
  // Puts the error stream into the same output, so that readAll below hands the browser's
  // complaints to the caller.
  shot.setProcessChannelMode(QProcess::MergedChannels);
  shot.start(Executable(), Arguments() << QStringLiteral("--screenshot=") + png
                                       << QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height())
                                       << url);
  const bool ended = TestEnvironment::WaitUntil([&] { return shot.state() == QProcess::NotRunning; }, 60000);
  if (!ended) {
    shot.kill();
    shot.waitForFinished(5000);
  }
  if (error) *error = QString::fromLocal8Bit(shot.readAll());
  // Success means that the browser ended by itself within the minute and the picture exists. The
  // exit code is not consulted, and error receives the output even on success.
  return ended && QFile::exists(png);
}

bool HeadlessChromium::Start(QString* error) {
  int commands[2];
  int answers[2];
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) return false;
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // In the child, the browser's ends of the pipes become its descriptors 3 and 4 (dup2 leaves the
  // copies open across exec). They are first moved above 4 so that neither overwrites the other.
  process_.setChildProcessModifier([read = commands[0], write = answers[1]] {
    const int r = fcntl(read, F_DUPFD, 10);
    const int w = fcntl(write, F_DUPFD, 10);
    dup2(r, 3);
    dup2(w, 4);
  });
  process_.start(Executable(), Arguments()
                                   << QStringLiteral("--remote-debugging-pipe") << QStringLiteral("about:blank"));
  ::close(commands[0]);
  ::close(answers[1]);
  // The parent keeps the writing end of the commands and the reading end of the answers. With its
  // copies of the browser's ends closed, the browser's exit can show as an end of file.
  toBrowser_ = commands[1];
  fromBrowser_ = answers[0];
  // ReadAvailable reads until nothing is left, which on a blocking pipe would hang after the last
  // message. The flags already set are kept.
  fcntl(fromBrowser_, F_SETFL, fcntl(fromBrowser_, F_GETFL) | O_NONBLOCK);
  if (!process_.waitForStarted(10000)) {
    if (error) *error = process_.errorString();
    return false;
  }
  // The first answer waits for the browser to start, which a loaded machine can stretch well past
  // the time an ordinary call is given.
  const bool answered = Call(QStringLiteral("Browser.getVersion"), {}, {}, 90000).has_value();
  if (!answered && error) *error = QStringLiteral("no answer on the DevTools pipe");
  return answered;
}

// The order matters: the close command needs both pipes, so they are shut after it, and killing is
// left for a browser that has not ended 5 seconds later. Setting the descriptors to -1 makes a
// second Stop, as from the destructor, do nothing more.
void HeadlessChromium::Stop() {
  if (toBrowser_ >= 0) {
    Call(QStringLiteral("Browser.close"), {}, {}, 3000);
    ::close(toBrowser_);
    toBrowser_ = -1;
  }
  if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
  if (fromBrowser_ >= 0) {
    ::close(fromBrowser_);
    fromBrowser_ = -1;
  }
}

void HeadlessChromium::ReadAvailable() {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fromBrowser_, buffer, sizeof buffer);
    // An empty pipe, an end of file and an error all end the loop alike. Call notices a browser
    // that has ended by its process state.
    if (got <= 0) break;
    received_.append(buffer, got);
  }
  qsizetype end;
  // A message may arrive in parts, so what follows the last NUL stays in received_ until a later
  // read completes it.
  while ((end = received_.indexOf('\0')) >= 0) {
    const QJsonObject message = QJsonDocument::fromJson(received_.left(end)).object();
    received_.remove(0, end + 1);
    // Messages without an id are events that answer no command, and they are dropped.
    if (message.contains(QStringLiteral("id"))) answers_ << message;
  }
}

// Returns the result object, or nothing when the pipe is closed, the write falls short, the time
// runs out, the browser ends or it answers with an error. An empty result object still counts as
// success, so callers test for a value and not for content.
std::optional<QJsonObject> HeadlessChromium::Call(const QString& method, const QJsonObject& params,
                                                  const QString& session, int timeoutMs) {
  if (toBrowser_ < 0) return std::nullopt;
  const int id = nextId_++;
  QJsonObject command{
      {QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
  if (!session.isEmpty()) command.insert(QStringLiteral("sessionId"), session);
  const QByteArray bytes = QJsonDocument(command).toJson(QJsonDocument::Compact) + '\0';
  if (::write(toBrowser_, bytes.constData(), size_t(bytes.size())) != bytes.size()) return std::nullopt;
  std::optional<QJsonObject> answer;
  TestEnvironment::WaitUntil(
      [&] {
        ReadAvailable();
        for (qsizetype i = 0; i < answers_.size(); ++i) {
          // An answer to a call that had already timed out may lie here too. Comparing ids keeps
          // it from being taken for this one.
          if (answers_[i].value(QStringLiteral("id")).toInt() != id) continue;
          const QJsonObject found = answers_.takeAt(i);
          // An error answer ends the wait at once but leaves answer empty, so the caller sees a
          // failure without waiting for the timeout.
          if (!found.contains(QStringLiteral("error"))) answer = found.value(QStringLiteral("result")).toObject();
          return true;
        }
        // Checked after reading, so an answer sent just before the browser ended is still found.
        return process_.state() == QProcess::NotRunning;
      },
      timeoutMs);
  return answer;
}

QString HeadlessChromium::OpenPage(const QString& url, const QSize& size) {
  // The page starts blank so that its size can be set before the real address is loaded and laid
  // out.
  const auto target =
      Call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}});
  if (!target) return {};
  // With flatten, messages for the page use the same pipe and carry a sessionId at their top
  // level, which is the form Call writes.
  const auto attached = Call(
      QStringLiteral("Target.attachToTarget"),
      {{QStringLiteral("targetId"), target->value(QStringLiteral("targetId"))}, {QStringLiteral("flatten"), true}});
  if (!attached) return {};
  const QString session = attached->value(QStringLiteral("sessionId")).toString();
  Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
       {{QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
        {QStringLiteral("deviceScaleFactor"), 1},
        {QStringLiteral("mobile"), false}},
       session);
  Call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, session);
  const bool loaded = TestEnvironment::WaitUntil(
      [&] {
        return Evaluate(session, QStringLiteral("location.href + ' ' + document.readyState")).toString() ==
               url + QStringLiteral(" complete");
      },
      15000);
  return loaded ? session : QString();
}

// returnByValue asks for the value itself as JSON instead of a handle to an object in the page. A
// failed call gives a null value.
QJsonValue HeadlessChromium::Evaluate(const QString& session, const QString& expression) {
  const auto result =
      Call(QStringLiteral("Runtime.evaluate"),
           {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}}, session);
  if (!result) return {};
  return result->value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

QRect HeadlessChromium::Box(const QString& session, const QString& selector) {
  // The selector is put into the script as a quoted string. A one-element JSON array does the
  // escaping, and cutting off its brackets leaves the literal: ["a[title=\"x\"]"] becomes
  // "a[title=\"x\"]".
  const QJsonValue box = Evaluate(
      session,
      QStringLiteral("(function(){var e=document.querySelector(%1);if(!e)return null;"
                     "var r=e.getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()")
          .arg(
              QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
  const QJsonArray a = box.toArray();
  // No matching element gives null, which turns into an empty array and so into an empty
  // rectangle.
  if (a.size() != 4) return {};
  return QRect(qRound(a[0].toDouble()), qRound(a[1].toDouble()), qRound(a[2].toDouble()), qRound(a[3].toDouble()));
}

// A click takes two calls, one with press true and one with false. The return value tells whether
// the browser accepted the press or release, not whether the page reacted.
bool HeadlessChromium::Mouse(const QString& session, const QPoint& at, bool press) {
  // Moves the pointer to the point first, so that the page sees it arrive before the button goes
  // down.
  if (press) {
    Call(QStringLiteral("Input.dispatchMouseEvent"),
         {{QStringLiteral("type"), QStringLiteral("mouseMoved")},
          {QStringLiteral("x"), at.x()},
          {QStringLiteral("y"), at.y()}},
         session);
  }
  // button names the button that changed, while buttons is the set held down after the event: 1
  // for left on a press, 0 on a release.
  return Call(QStringLiteral("Input.dispatchMouseEvent"),
              {{QStringLiteral("type"), press ? QStringLiteral("mousePressed") : QStringLiteral("mouseReleased")},
               {QStringLiteral("x"), at.x()},
               {QStringLiteral("y"), at.y()},
               {QStringLiteral("button"), QStringLiteral("left")},
               {QStringLiteral("buttons"), press ? 1 : 0},
               {QStringLiteral("clickCount"), 1}},
              session)
      .has_value();
}
