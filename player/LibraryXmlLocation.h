#pragma once
#include <QByteArrayView>
#include <QString>

// Where a track of the library file lies: the file writes a file's place as a "file:" address, and
// a stream's as its own address.
namespace player::LibraryXmlLocation {

// The local path of a "file:" address; any other text as it is. `utf8` is the text as the file
// holds it.
QString FromFile(QByteArrayView utf8);

}  // namespace player::LibraryXmlLocation
