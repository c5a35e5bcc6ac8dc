/*
 * Keeps two file types in one static store and tests file names against them. Both accessors run
 * _Initialize first, so neither depends on an earlier call, and the references they return stay
 * valid. The set test splits the type names and passes the file name to each matching type.
 */
#include "core/FileTypes1.h"

#include <QStringList>

bool FileType::Accepts(const QString& fileName) const {
  if (Extensions.isEmpty()) return true;
  // Only the ending is compared, so "Song.LYR" passes for ".lyr" and the file's content plays no
  // part.
  for (const QString& ext : Extensions.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (fileName.endsWith(ext.trimmed(), Qt::CaseInsensitive)) return true;
  return false;
}

namespace FileTypes1 {

namespace {

struct Types {
  FileType any;
  FileType text;
  bool made = false;
};

Types& Store() {
  static Types types;
  return types;
}

FileType Make(const QString& name, const QString& extensions, const QString& macType, const QString& macCreator) {
  FileType t;
  t.Name = name;
  t.Extensions = extensions;
  t.MacType = macType;
  t.MacCreator = macCreator;
  t.MimeType = QString();
  t.Imported = true;
  t.ConformsTo = QString();
  return t;
}

}  // namespace

void _Initialize() {
  Types& types = Store();
  if (types.made) return;
  types.any = Make(QStringLiteral("Any"), QString(), QStringLiteral("????"), QStringLiteral("????"));
  types.text = Make(QStringLiteral("Text"), QStringLiteral(".txt,.text,.lyr,.html,.lrc"), QString(), QString());
  types.made = true;
}

const FileType& Any() {
  _Initialize();
  return Store().any;
}

const FileType& Text() {
  _Initialize();
  return Store().text;
}

QString All() { return QStringLiteral("Any;Text;"); }

bool Accepts(const QString& typeNames, const QString& fileName) {
  // One accepting type is enough and unknown names are skipped; a set naming Any takes every file,
  // since Any lists no extensions.
  for (const QString& name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (name == Any().Name && Any().Accepts(fileName)) return true;
    if (name == Text().Name && Text().Accepts(fileName)) return true;
  }
  return false;
}

}  // namespace FileTypes1
