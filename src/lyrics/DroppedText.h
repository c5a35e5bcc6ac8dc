#pragma once
#include <QString>
#include <optional>

class QMimeData;

// What a drag onto the lyrics pane carries, and the text a drop gives. Plain functions, so the
// choices (a file over text, which files are read, how they are decoded) are tested without a drag.
namespace DroppedText {

// A dropped file larger than this is not lyrics: it is refused rather than read into the window.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

struct Offer {
  bool text = false;   // the item carries text
  bool file = false;   // its first entry is a local file of the text file type
  bool other = false;  // its first entry is a local file of another type, or a folder: nothing to read
  QString path;        // the file, when file
};
Offer Inspect(const QMimeData* item);

// The decoded content: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), else Latin-1, which any byte sequence is. Kept verbatim otherwise.
QString Decode(const QByteArray& bytes);

// The file's text; none when it is not a regular file, is larger than kMaxFileBytes or cannot be
// read. Opening a FIFO or a device would block the window, so only regular files are opened.
std::optional<QString> ReadFile(const QString& path);

// The text a drop of the item gives: the file's content over the item's text; none when the file
// cannot be read. An empty text means there is nothing to hand on.
std::optional<QString> Take(const QMimeData* item);

}  // namespace DroppedText
