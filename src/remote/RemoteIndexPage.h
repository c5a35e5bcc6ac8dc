#pragma once
#include <QByteArray>

// The remote page, "remote_index.html" of the bundle's Resources folder: read on the first request
// and served from memory for the rest of the run. A missing file gives the empty page, and is not
// looked for again.
namespace _x_remote_index {

inline QByteArray permaText;
inline bool loaded = false;

QByteArray remote_index();

}  // namespace _x_remote_index
