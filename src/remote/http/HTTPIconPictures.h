#pragma once
#include <QByteArray>

// The file-kind icons of the folder listings: GIF pictures of 20 by 22 pixels drawn by the picture
// generator (tools/artgen) at build time into a generated source file of this library.
namespace HTTPIconPictures {

enum Kind { kBack, kFolder, kText, kWebPage, kXML, kImage, kVideo, kFont, kArchive, kSound, kMusic, kPDF, kKindCount };

// The GIF bytes of the kind's picture.
QByteArray GIF(Kind kind);

}  // namespace HTTPIconPictures
