#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Debian's chromium, headless, for the remote page's end-to-end tests: a one-off screenshot, or a
// browser driven over the DevTools protocol through a pipe (commands on its descriptor 3, answers
// on 4, each message JSON ending in a NUL byte). Every wait runs the test's event loop, so servers
// of the test keep answering the browser meanwhile.
class HeadlessChromium {
 public:
  HeadlessChromium();
  ~HeadlessChromium();

  // The browser's program; empty when it is not installed.
  static QString Executable();

  // Takes a picture of `url` at `size` into `png`; false (with the browser's output) on failure.
  bool Screenshot(const QString& url, const QSize& size, const QString& png, QString* error);

  // Starts a browser to drive.
  bool Start(QString* error);
  // Opens `url` in a new page of `size` and waits until it has loaded; the page's session.
  QString OpenPage(const QString& url, const QSize& size);
  // Sends a command (in a page's session when one is given) and waits for its result.
  std::optional<QJsonObject> Call(const QString& method, const QJsonObject& params = {}, const QString& session = {},
                                  int timeoutMs = 15000);
  // The value of a script expression in a page.
  QJsonValue Evaluate(const QString& session, const QString& expression);
  // An element's box in the page's coordinates (null when there is none).
  QRect Box(const QString& session, const QString& selector);
  // Presses or releases the left mouse button at a point of the page.
  bool Mouse(const QString& session, const QPoint& at, bool press);

 private:
  QStringList Arguments() const;
  void ReadAvailable();
  void Stop();

  QString profile_;
  QProcess process_;
  int toBrowser_ = -1;
  int fromBrowser_ = -1;
  QByteArray received_;
  QList<QJsonObject> answers_;
  int nextId_ = 1;
};
