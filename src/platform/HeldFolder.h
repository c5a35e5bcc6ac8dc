#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// A folder opened once and from then on reached only through its descriptor. What lies below it is
// opened one name at a time, never through a link, so a folder on the way that is swapped for a
// link (or a file put in place as one) cannot lead a write anywhere else.
class HeldFolder {
 public:
  // Writes a file's next bytes; false when they could not be written.
  using Write = std::function<bool(QByteArrayView bytes)>;
  // Makes a file's content through `write` as it goes; false when the content could not be made
  // whole (the file is then not replaced).
  using Produce = std::function<bool(const Write& write)>;

  // Opens the folder at `path`; the folder itself must not be a link (the folders above it may be).
  explicit HeldFolder(const QString& path);
  ~HeldFolder();
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  // The folder reached from this one through `names`, one folder name each ("." and ".." are not
  // names); not open when any step is missing, not a folder, or a link.
  HeldFolder Below(const QStringList& names) const;

  // Writes `bytes` as the file `name` in this folder, readable and writable by the user alone. The
  // file appears whole or not at all (written aside, then renamed over the name). False when `name`
  // is not a plain name, names a link or a folder, or the write fails.
  bool WriteFile(const QString& name, const QByteArray& bytes) const;
  // The same for content made as it is written, never held whole: the file is replaced only when
  // `produce` answers true and every write succeeded.
  bool WriteFileFrom(const QString& name, const Produce& produce) const;

  // Writes `bytes` as the file at `path` as WriteFile does, for files the program alone keeps (its
  // caches): a link found at that name is removed first, never followed, so a link put in place of
  // a cache file can never lead the write to the file it points to. False when the folder cannot
  // be opened, the name is a folder, or the write fails.
  static bool ReplaceFile(const QString& path, const QByteArray& bytes);
  // The same for content made as it is written (see WriteFileFrom).
  static bool ReplaceFileFrom(const QString& path, const Produce& produce);

  // Removes the files that writes of `name` in this folder left behind when they were cut short (a
  // kill, a power cut between the write and the rename): plain files of ours named as WriteFile
  // names its files before the rename. Call only while no write of `name` can be going on. Answers
  // how many went.
  int RemoveLeftovers(const QString& name) const;
  // The same for every file name `isTarget` accepts: for files of one kind whose names are made
  // from what they hold (pictures named by a digest). Other files' leftovers are left alone.
  int RemoveLeftovers(const std::function<bool(const QString& name)>& isTarget) const;
  // RemoveLeftovers for the file at `path`, in its folder.
  static int RemoveLeftoversBeside(const QString& path);
  // Removes the plain files of ours in this folder whose names `isLeftover` accepts (what another
  // way of writing aside left, a download's part file): never a link, a folder or another user's
  // file. Call only while nothing can be writing such a file. Answers how many went.
  int RemoveOwnFiles(const std::function<bool(const QString& name)>& isLeftover) const;

  // Whether `name` can name an entry of a folder: not empty, not "." or "..", no "/" and no NUL.
  static bool IsPlainName(const QString& name);

 private:
  explicit HeldFolder(int fd) : fd_(fd) {}
  int fd_ = -1;
};
