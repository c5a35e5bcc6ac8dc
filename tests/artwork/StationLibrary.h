#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// Small pieces for the end-to-end artwork tests: a library file of radio stations for the stand-in
// player, and plain cover pictures.
namespace StationLibrary {

// One station track of the library file: its stream address and the title its stream announces.
inline QByteArray Station(int id, const char* name, const QString& url, const char* streamTitle) {
  return QStringLiteral(
             "<key>%1</key><dict><key>Track ID</key><integer>%1</integer><key>Name</key><string>%2</string>"
             "<key>Persistent ID</key><string>C1B2C3D4E5F6%1</string><key>Track Type</key><string>URL</string>"
             "<key>Location</key><string>%3</string><key>Stream Titles</key><array><string>%4</string></array></dict>")
      .arg(id)
      .arg(QString::fromUtf8(name), url, QString::fromUtf8(streamTitle))
      .toUtf8();
}

// A library file holding the tracks and only the library playlist.
inline QByteArray Library(const QByteArray& tracks) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>Major Version</key><integer>1</integer><key>Minor Version</key><integer>1</integer>"
         "<key>Tracks</key><dict>" +
         tracks +
         "</dict><key>Playlists</key><array><dict><key>Name</key><string>Library</string><key>Master</key><true/>"
         "<key>Playlist ID</key><integer>1</integer><key>Playlist Persistent ID</key><string>D0000000000000A1</string>"
         "<key>All Items</key><true/><key>Playlist Items</key><array/></dict></array></dict></plist>";
}

inline QImage Filled(const QColor& color) {
  QImage image(240, 240, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

inline QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace StationLibrary
