#pragma once
#include <QString>

// The application bundle laid out by the build: <bundle>/bin/<executables> and <bundle>/Resources.
namespace Bundle {

// The Resources folder: the running executable's folder, its parent, then "Resources".
// Empty when that folder does not exist.
QString ResourcesFolder();
// A file inside the Resources folder (the name is taken as a plain file name, never a path).
QString ResourcePath(const QString& fileName);
// Programs that do not run from the bundle (tests, tools) point the lookup at a folder of their own.
void SetResourcesFolderOverride(const QString& folder);
// The folder of the bundle's executables.
QString ExecutablesFolder();

}  // namespace Bundle
