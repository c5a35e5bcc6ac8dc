#pragma once
#include <QByteArray>
#include <QString>

// Tells the format of an image file from its first bytes.
namespace ImageFormatManager {

// "jpg" (JFIF only), "png", "gif", "tiff" or "bmp" from at most the first 16 bytes; the empty
// text when none matches. Any data, of any length, is fine.
QString DetermineType(const QByteArray& data);

}  // namespace ImageFormatManager
