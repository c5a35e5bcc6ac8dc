#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace RemoteTest {

// A temporary folder tree for the web server's folder entries: "root" is what a test registers.
// Beside it lie the things no request may reach: "secret.txt", a sibling folder "root-sibling"
// whose name begins with the root's, and "outside/secret.txt" that a link inside the root points at.
struct FolderTree {
  static constexpr char kSecret[] = "SECRET-5c41a9";

  FolderTree() {
    Write("secret.txt", kSecret);
    Write("root-sibling/secret.txt", kSecret);
    Write("outside/secret.txt", kSecret);
    Write("root/a.txt", "alpha bytes\n");
    QDir().mkpath(Path("root/a"));
    QFile::link(Path("outside"), Path("root/link-out"));
    QFile::link(Path("root-sibling"), Path("root/link-sibling"));
    QFile::link(Path("secret.txt"), Path("root/secret-link.txt"));
    QFile::link(Path("root/a.txt"), Path("root/link-in.css"));
  }

  QString Path(const QString& relative) const { return base.filePath(relative); }
  QString Root() const { return Path(QStringLiteral("root")); }

  // Writes a file below the base folder, making its folders.
  void Write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }

  // Sets a file's modification time.
  bool Touch(const QString& relative, const QDateTime& when) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
  }

  QTemporaryDir base;
};

}  // namespace RemoteTest
