#pragma once
#include <QImage>
#include <QString>
#include <vector>

// The web server's folder-listing icons: twelve small pictures of 20 by 22 pixels, one per kind of
// entry, drawn pixel by pixel (no smoothing) so that they keep few colours and hard edges as GIF.
namespace HTTPIcons {

struct Icon {
  const char* kind;  // the name of its kind in the server's code (kFolder ...)
  QImage image;
};

// In the order of the server's kinds.
std::vector<Icon> Draw();

// The C++ source of the server's icon pictures: each icon as GIF bytes. Empty, with a message on
// standard error, when an icon does not come back unchanged from its GIF.
QByteArray Source(const std::vector<Icon>& icons);

}  // namespace HTTPIcons
