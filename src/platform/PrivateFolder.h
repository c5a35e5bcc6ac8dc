#pragma once
#include <QString>

// Folders that hold what only the user may see (the player's sockets, the caches of what the user
// plays): readable, writable and enterable by the user alone.
namespace PrivateFolder {

// Makes `path` (its parent must exist) with mode 0700, or closes an existing one of ours to others.
// False when it cannot be made, or when what is there is not a real folder of our own user (a
// link, a file, another user's folder), which is then left alone.
bool Make(const QString& path);
// The same, with what is wrong in words when it fails ("it belongs to another user").
bool Make(const QString& path, QString* why);

}  // namespace PrivateFolder
