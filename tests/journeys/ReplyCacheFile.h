#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The browser's reply cache file in a journey's private home: written in the form every build
// reads, stamped now so that a start keeps every entry, and read back as any build reads it.
namespace ReplyCacheFile {

struct Entry {
  QString key;
  QByteArray reply;
};

// Where the program started on `home` keeps the file; its folder is made, the user's only, as the
// program makes it.
QString PathIn(const QString& home);

// Writes `entries` to `path`; false when it could not.
bool Write(const QString& path, const QList<Entry>& entries);

// The file's entries, key → reply; none when it cannot be read.
QMap<QString, QByteArray> Read(const QString& path);

// A level's reply in the player's form (ids, titles, artists, albums), about `bytes` long;
// `variant` shifts its texts so that no two are alike.
QByteArray ListReply(qsizetype bytes, int variant);

}  // namespace ReplyCacheFile
