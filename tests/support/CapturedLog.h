#pragma once
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Takes every log line (qDebug, qWarning …, from any thread) while it lives, in place of the
// output, and gives the handler before it back when it goes. One at a time.
class CapturedLog {
 public:
  CapturedLog() {
    Current() = this;
    before_ = qInstallMessageHandler(&CapturedLog::Take);
  }
  ~CapturedLog() {
    qInstallMessageHandler(before_);
    Current() = nullptr;
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  QStringList Lines() const {
    const QMutexLocker lock(&mutex_);
    return lines_;
  }
  // The lines that hold `text`.
  QStringList Containing(const QString& text) const { return Lines().filter(text); }
  void Clear() {
    const QMutexLocker lock(&mutex_);
    lines_.clear();
  }

 private:
  static CapturedLog*& Current() {
    static CapturedLog* current = nullptr;
    return current;
  }
  static void Take(QtMsgType, const QMessageLogContext&, const QString& message) {
    CapturedLog* log = Current();
    if (!log) return;
    const QMutexLocker lock(&log->mutex_);
    log->lines_.append(message);
  }

  mutable QMutex mutex_;
  QStringList lines_;
  QtMessageHandler before_ = nullptr;
};
