#pragma once
#include <sys/stat.h>
#include <QByteArray>
#include <QDateTime>
#include <optional>

// A regular file opened for reading, with the status it had once opened; closed with the object.
class ServedFile {
 public:
  // `path` (absolute, in the file system's encoding) opened without following a link at its end,
  // never blocking; none when it cannot be opened or is no regular file.
  static std::optional<ServedFile> Open(const QByteArray& path);
  // `path` opened only when it is a regular file and no part of the path is a link; none otherwise,
  // and when the system cannot open a path on that condition. Such a path is its own canonical
  // path: what it names lies below every folder that a leading part of its text names.
  static std::optional<ServedFile> OpenLinkFree(const QByteArray& path);

  ServedFile(ServedFile&& other) noexcept;
  ServedFile& operator=(ServedFile&&) = delete;
  ServedFile(const ServedFile&) = delete;
  ServedFile& operator=(const ServedFile&) = delete;
  ~ServedFile();

  qint64 Size() const { return qint64(status_.st_size); }
  QDateTime Modified() const;
  // The whole content, Size() bytes; throws when it cannot be read or its size changed meanwhile.
  QByteArray ReadWhole() const;

 private:
  explicit ServedFile(int descriptor) : descriptor_(descriptor) {}
  // Takes the status of the open file; false (the file stays to be closed) when it is no regular file.
  bool TakeStatus();

  int descriptor_ = -1;
  struct stat status_ {};
};
