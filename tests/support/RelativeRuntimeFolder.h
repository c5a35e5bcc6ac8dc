#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <unistd.h>

// Starts as a copy whose XDG_RUNTIME_DIR is a relative path ("run"), which names another folder
// from each working folder. Two working folders each hold such a folder, so a copy that took the
// path as it stands would find one there; the temp folder is one of its own, so that what lands in
// the fallback (<temp>/varnolite-<uid>) is this test's alone. Everything is put back at the end.
class RelativeRuntimeFolder {
 public:
  explicit RelativeRuntimeFolder(const QByteArray& relative = "run")
      : savedRuntime_(qgetenv("XDG_RUNTIME_DIR")), savedTemp_(qgetenv("TMPDIR")), savedCurrent_(QDir::currentPath()) {
    for (const QTemporaryDir* place : {&first_, &second_}) QDir(place->path()).mkpath(QString::fromUtf8(relative));
    qputenv("TMPDIR", temp_.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", relative);
  }
  ~RelativeRuntimeFolder() {
    QDir::setCurrent(savedCurrent_);
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    if (savedTemp_.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", savedTemp_);
    }
  }
  RelativeRuntimeFolder(const RelativeRuntimeFolder&) = delete;
  RelativeRuntimeFolder& operator=(const RelativeRuntimeFolder&) = delete;

  // Works from the first or the second working folder from now on.
  void WorkInFirst() const { QDir::setCurrent(first_.path()); }
  void WorkInSecond() const { QDir::setCurrent(second_.path()); }
  // The folder a copy falls back to without a usable runtime folder.
  QString Fallback() const { return QDir(temp_.path()).filePath(QStringLiteral("varnolite-%1").arg(::getuid())); }

 private:
  QByteArray savedRuntime_;
  QByteArray savedTemp_;
  QString savedCurrent_;
  QTemporaryDir temp_, first_, second_;
};
