#pragma once
#include <QString>
#include <QTemporaryDir>

// A real file system of a few kilobytes (tmpfs) mounted over a temporary folder, so that tests see
// a full disk exactly as the program meets one: the write or the flush fails with "no space".
// Mounting needs root (CI runs as root); elsewhere the tests that need it skip, saying why.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(qint64 bytes = 8 * 1024);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool IsMounted() const { return mounted_; }
  QString Path() const { return dir_.path(); }
  // Why it could not be mounted.
  QString Error() const { return error_; }
  // Takes the space left with a file of its own, so that the next write finds none.
  bool Fill();

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
  QString error_;
};

// Skips the test when no small file system could be mounted, unless it runs in CI, where it fails.
#define REQUIRE_SMALL_TMPFS(fs)                                                                                    \
  do {                                                                                                             \
    if (!(fs).IsMounted()) {                                                                                       \
      if (qEnvironmentVariableIsSet("CI")) FAIL() << "cannot mount a small tmpfs: " << (fs).Error().toStdString(); \
      GTEST_SKIP() << "cannot mount a small tmpfs (needs root): " << (fs).Error().toStdString();                   \
    }                                                                                                              \
  } while (false)
