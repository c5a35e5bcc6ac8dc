#pragma once
#include <QByteArray>
#include <QImage>

// Writes a picture as a GIF89a file (Qt reads GIF but does not write it): one image, a colour table
// of the picture's own colours and one transparent index for pixels less than half opaque. A
// picture of more than 255 colours loses low bits of its channels until it fits.
namespace GifWriter {

QByteArray Encode(const QImage& image);

}  // namespace GifWriter
