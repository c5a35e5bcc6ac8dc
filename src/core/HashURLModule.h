#pragma once
#include <QString>

// File names for cached pictures, derived from the text that identifies them (a picture's web
// address, or a track's artist followed by its album), so a cached file is found again without
// any index.
namespace HashURLModule {

// The MD5 digest of the text's UTF-8 bytes in Base64, upper-cased, keeping only A-Z and 0-9:
// at most 22 characters, safe in any file system and shell. The same text always gives the same
// name; texts that differ only in letter case give unrelated names.
QString HashURL(const QString& text);

}  // namespace HashURLModule
