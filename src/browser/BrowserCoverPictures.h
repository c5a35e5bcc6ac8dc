#pragma once
#include <QString>

#include "platform/Picture.h"

// The browser rows' covers, one picture per cover file, framing and icon size: the rows showing
// the same cover (an album's songs) share the very picture, and a cover whose picture is still
// held, by a row or by the icon cache for a level of the history, is not read again. It holds no
// picture itself: a picture goes as soon as nothing shows or caches it. Main thread only.
namespace BrowserCoverPictures {

struct Key {
  QString path;         // the cover's file in the artwork cache
  qint64 fileSize = 0;  // a file written again with another picture is another cover
  bool round = false;   // rounded, or as it is
  int iconWH = 0;       // the edge it was scaled to, in device pixels; 0 for not scaled
};

// The picture made for the key and still held somewhere; none otherwise.
PicturePtr Find(const Key& key);
// Notes the picture made for the key, for the next row showing the same cover.
void Share(const Key& key, const PicturePtr& picture);

// Counts the cover files read (for measurements and tests).
void NoteRead();
qint64 Reads();

void ResetForTest();

}  // namespace BrowserCoverPictures
