// Draws the bundle's pictures into the Resources folder at build time, and the window icon's sizes.
//   artgen <resources folder> [--stamp <file>] [--sheet <png>]
//   artgen --http-icons <source file>   (the web server's folder-listing icons, as C++ source)
//   artgen --app-icons <icon folder> <icon name>   (the application's icon in the desktop's sizes)
// A file is rewritten only when its bytes change, so a rebuild leaves unchanged pictures alone.
// --sheet also writes a contact sheet of every picture, for looking them over.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

#include "Artwork.h"
#include "HTTPIcons.h"
#include "core/BundlePictures.h"
#include "core/WindowIconFiles.h"

namespace {

QByteArray EncodePng(const Picture& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(picture.Composite());
  return bytes;
}

bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
  existing.close();
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// Every picture on a checkerboard (so transparency shows), scaled into equal cells, with its name.
QImage ContactSheet(const std::vector<std::pair<QString, PicturePtr>>& pictures) {
  constexpr int kCell = 150, kPicture = 120, kColumns = 12;
  const int rows = int(pictures.size() + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_RGB32);
  sheet.fill(QColor(0x60, 0x60, 0x60));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  p.setFont(font);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int x = int(i % kColumns) * kCell + (kCell - kPicture) / 2, y = int(i / kColumns) * kCell + 6;
    for (int cy = 0; cy < kPicture; cy += 10)
      for (int cx = 0; cx < kPicture; cx += 10)
        p.fillRect(x + cx, y + cy, 10, 10, ((cx + cy) / 10) % 2 ? QColor(0xC8, 0xC8, 0xC8) : QColor(0xF0, 0xF0, 0xF0));
    const QImage image = pictures[i].second->Composite();
    const QSize fitted = image.size().scaled(kPicture, kPicture, Qt::KeepAspectRatio);
    p.drawImage(QRect(x + (kPicture - fitted.width()) / 2, y + (kPicture - fitted.height()) / 2, fitted.width(),
                      fitted.height()),
                image);
    p.setPen(Qt::white);
    p.drawText(QRect(int(i % kColumns) * kCell, y + kPicture + 2, kCell, 16), Qt::AlignHCenter, pictures[i].first);
  }
  return sheet;
}

// The application's icon for the desktop's menus and window lists: the bundle's logo drawn afresh
// at each size of the freedesktop "hicolor" theme (sharper than scaling the large picture down),
// laid out as <folder>/hicolor/<N>x<N>/apps/<name>.png.
bool WriteAppIcons(const QDir& folder, const QString& name) {
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const PicturePtr logo = Artwork::Draw(QStringLiteral("Logo_VarnoliteLarge"), side, side);
    const QString size = QStringLiteral("%1x%1").arg(side);
    const QString apps = folder.filePath(QStringLiteral("hicolor/") + size + QStringLiteral("/apps"));
    const QString file = QDir(apps).filePath(name + QStringLiteral(".png"));
    if (!logo || !QDir().mkpath(apps) || !WriteIfChanged(file, EncodePng(*logo))) {
      std::fprintf(stderr, "artgen: cannot write the %s icon\n", qPrintable(size));
      return false;
    }
  }
  return true;
}

// The window icon's sizes from the logo's file as written: decoded as the program decodes a bundle
// picture and scaled as it would scale it, so the icon is the one it would make at start.
bool WriteWindowIcons(const QDir& out, const QByteArray& logoPng) {
  const PicturePtr logo = Picture::Decode(logoPng);
  if (!logo) return false;
  for (const int side : WindowIconFiles::kSides) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(logo->Image().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)) ||
        !WriteIfChanged(out.filePath(WindowIconFiles::FileName(side)), bytes)) {
      std::fprintf(stderr, "artgen: cannot write the %d-pixel window icon\n", side);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: artgen <resources folder> [--stamp <file>] [--sheet <png>]\n");
    return 2;
  }
  if (args.at(1) == QLatin1String("--http-icons") && args.size() == 3) {
    const QByteArray source = HTTPIcons::Source(HTTPIcons::Draw());
    if (source.isEmpty() || !WriteIfChanged(args.at(2), source)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(args.at(2)));
      return 1;
    }
    return 0;
  }
  if (args.at(1) == QLatin1String("--app-icons") && args.size() == 4)
    return WriteAppIcons(QDir(args.at(2)), args.at(3)) ? 0 : 1;
  const QDir out(args.at(1));
  QString stamp, sheet;
  for (int i = 2; i + 1 < args.size(); i += 2) {
    if (args.at(i) == QLatin1String("--stamp")) stamp = args.at(i + 1);
    if (args.at(i) == QLatin1String("--sheet")) sheet = args.at(i + 1);
  }
  if (!QDir().mkpath(out.absolutePath())) {
    std::fprintf(stderr, "artgen: cannot make %s\n", qPrintable(out.absolutePath()));
    return 1;
  }

  std::vector<std::pair<QString, PicturePtr>> drawn;
  QByteArray logoPng;
  for (const BundlePictures::Entry& e : BundlePictures::Entries()) {
    const QString name = QString::fromLatin1(e.name);
    PicturePtr picture = Artwork::Draw(name, e.width, e.height);
    if (!picture) {
      std::fprintf(stderr, "artgen: no artwork for %s\n", e.name);
      return 1;
    }
    if (picture->Width() != e.width || picture->Height() != e.height) {
      std::fprintf(stderr, "artgen: %s drawn at %dx%d, expected %dx%d\n", e.name, picture->Width(), picture->Height(),
                   e.width, e.height);
      return 1;
    }
    const QByteArray png = EncodePng(*picture);
    if (!WriteIfChanged(out.filePath(QString::fromLatin1(e.fileName)), png)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", e.fileName);
      return 1;
    }
    if (name == QLatin1String("Logo_VarnoliteLarge")) logoPng = png;
    drawn.emplace_back(name, std::move(picture));
  }
  if (!WriteWindowIcons(out, logoPng)) return 1;
  if (!sheet.isEmpty() && !ContactSheet(drawn).save(sheet, "png")) {
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(sheet));
    return 1;
  }
  if (!stamp.isEmpty()) {
    QFile s(stamp);
    if (!s.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    s.write(QByteArray::number(qulonglong(drawn.size())) + " pictures\n");
  }
  return 0;
}
