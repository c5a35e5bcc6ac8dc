// The folder listing's icons as inline pictures.
#include <QHash>
#include <array>

#include "remote/http/HTTPIconPictures.h"
#include "remote/http/MyHTTPServerModule.h"

namespace MyHTTPServerModule {

namespace {

using HTTPIconPictures::Kind;

Kind KindOf(const QString& key) {
  // Built once, on first use, and only read afterwards, so threads can share it without a lock.
  static const QHash<QString, Kind> kinds = [] {
    QHash<QString, Kind> out;
    const auto add = [&out](std::initializer_list<const char*> keys, Kind kind) {
      for (const char* key : keys) out.insert(QString::fromLatin1(key), kind);
    };
    // New keys must be in lower case, since the look-up lowers the text it is given; a key listed
    // twice takes the later kind.
    add({"back"}, HTTPIconPictures::kBack);
    add({"folder"}, HTTPIconPictures::kFolder);
    add({"txt"}, HTTPIconPictures::kText);
    add({"htm", "html", "css"}, HTTPIconPictures::kWebPage);
    add({"xml", "xsl"}, HTTPIconPictures::kXML);
    add({"jpg", "jpeg", "png", "bmp", "gif"}, HTTPIconPictures::kImage);
    add({"mov", "mp4", "m4v", "avi", "mpg", "mpeg", "wmv", "mkv"}, HTTPIconPictures::kVideo);
    add({"ttf", "otf", "pfb", "pfm"}, HTTPIconPictures::kFont);
    add({"zip", "tar", "rar", "7zip", "bzip", "gzip"}, HTTPIconPictures::kArchive);
    add({"wav"}, HTTPIconPictures::kSound);
    add({"mp3", "m4a", "m4b", "m4p"}, HTTPIconPictures::kMusic);
    add({"pdf"}, HTTPIconPictures::kPDF);
    return out;
  }();
  // An unknown extension, or the whole name of a file without one, gets the text picture.
  return kinds.value(key.toLower(), HTTPIconPictures::kText);
}

// "data:image/gif;base64," and the picture's Base64, a CR after every 100 characters but the last.
QByteArray InlinePicture(const QByteArray& gif) {
  const QByteArray base64 = gif.toBase64();
  QByteArray out = QByteArrayLiteral("data:image/gif;base64,");
  // 250 characters come out as 100, CR, 100, CR, 50; mid() stops at the end, so the last piece may
  // be shorter.
  for (qsizetype at = 0; at < base64.size(); at += 100) {
    if (at > 0) out += '\r';
    out += base64.mid(at, 100);
  }
  return out;
}

}  // namespace

QByteArray HTTPIconString(const QString& kind) {
  static const auto icons = [] {
    std::array<QByteArray, HTTPIconPictures::kKindCount> out;
    // The kind is the index into the array, so the kinds have to run from 0 to kKindCount - 1
    // without a gap.
    for (int k = 0; k < HTTPIconPictures::kKindCount; ++k) out[k] = InlinePicture(HTTPIconPictures::GIF(Kind(k)));
    return out;
  }();
  return icons[KindOf(kind)];
}

}  // namespace MyHTTPServerModule
