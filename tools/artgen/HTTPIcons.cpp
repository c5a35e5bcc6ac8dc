#include "HTTPIcons.h"

#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <functional>

#include "GifWriter.h"

namespace HTTPIcons {

namespace {

constexpr int kWidth = 20, kHeight = 22;

const QColor kOutline(0x50, 0x50, 0x50);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFold(0xD0, 0xD0, 0xD0);
const QColor kInk(0x90, 0x90, 0x90);

QImage Canvas(const std::function<void(QPainter&)>& draw) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  draw(p);
  return image;
}

void Box(QPainter& p, const QRect& r, const QColor& fill, const QColor& edge) {
  p.fillRect(r, fill);
  p.setPen(edge);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A sheet of paper with its top right corner folded over.
void Page(QPainter& p) {
  p.setPen(kOutline);
  p.setBrush(kPaper);
  p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(12, 1), QPoint(16, 5), QPoint(16, 20), QPoint(3, 20)}));
  p.setBrush(kFold);
  p.drawPolygon(QPolygon({QPoint(12, 1), QPoint(12, 5), QPoint(16, 5)}));
}

void Lines(QPainter& p, std::initializer_list<int> ys, const QColor& colour) {
  p.setPen(colour);
  for (int y : ys) p.drawLine(5, y, 14, y);
}

QImage Back() {
  return Canvas([](QPainter& p) {
    // A bent arrow: up the right side, then left to the parent.
    p.setPen(QColor(0x1E, 0x6B, 0x3C));
    p.setBrush(QColor(0x3C, 0xB4, 0x64));
    p.drawPolygon(QPolygon({QPoint(2, 8), QPoint(8, 2), QPoint(8, 6), QPoint(17, 6), QPoint(17, 19), QPoint(13, 19),
                            QPoint(13, 10), QPoint(8, 10), QPoint(8, 14)}));
  });
}

QImage Folder() {
  return Canvas([](QPainter& p) {
    const QColor edge(0xA0, 0x78, 0x20);
    Box(p, QRect(1, 4, 8, 3), QColor(0xE0, 0xB0, 0x40), edge);
    Box(p, QRect(1, 6, 18, 13), QColor(0xF4, 0xCC, 0x58), edge);
    p.setPen(QColor(0xFA, 0xE6, 0x96));
    p.drawLine(2, 7, 17, 7);
  });
}

QImage Text() {
  return Canvas([](QPainter& p) {
    Page(p);
    Lines(p, {8, 10, 12, 14, 16, 18}, kInk);
  });
}

QImage WebPage() {
  return Canvas([](QPainter& p) {
    Page(p);
    p.setPen(QColor(0x1E, 0x50, 0xA0));
    p.setBrush(QColor(0x64, 0xA0, 0xE6));
    p.drawEllipse(QRect(5, 8, 9, 9));
    p.drawLine(5, 12, 13, 12);
    p.drawLine(9, 8, 9, 16);
  });
}

QImage XML() {
  return Canvas([](QPainter& p) {
    Page(p);
    p.setPen(QPen(QColor(0xE0, 0x6E, 0x14), 1));
    p.drawPolyline(QPolygon({QPoint(8, 9), QPoint(5, 12), QPoint(8, 15)}));
    p.drawPolyline(QPolygon({QPoint(11, 9), QPoint(14, 12), QPoint(11, 15)}));
    Lines(p, {18}, kInk);
  });
}

QImage Image() {
  return Canvas([](QPainter& p) {
    Box(p, QRect(1, 4, 18, 14), QColor(0x9C, 0xD2, 0xF5), kOutline);
    p.fillRect(QRect(13, 6, 3, 3), QColor(0xFA, 0xD2, 0x32));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x46, 0xA0, 0x46));
    p.drawPolygon(QPolygon({QPoint(2, 16), QPoint(7, 9), QPoint(11, 13), QPoint(13, 11), QPoint(17, 16)}));
  });
}

QImage Video() {
  return Canvas([](QPainter& p) {
    Box(p, QRect(2, 2, 16, 18), QColor(0x32, 0x32, 0x32), QColor(0x14, 0x14, 0x14));
    for (int y = 4; y < 19; y += 3) {
      p.fillRect(QRect(3, y, 2, 2), kPaper);
      p.fillRect(QRect(15, y, 2, 2), kPaper);
    }
    p.fillRect(QRect(6, 5, 8, 5), QColor(0x64, 0xA0, 0xE6));
    p.fillRect(QRect(6, 12, 8, 5), QColor(0x64, 0xA0, 0xE6));
  });
}

QImage Font() {
  return Canvas([](QPainter& p) {
    Page(p);
    p.setPen(QPen(QColor(0x28, 0x28, 0x28), 2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(6, 18, 9, 8);
    p.drawLine(10, 8, 13, 18);
    p.setPen(QColor(0x28, 0x28, 0x28));
    p.drawLine(7, 14, 12, 14);
  });
}

QImage Archive() {
  return Canvas([](QPainter& p) {
    Box(p, QRect(2, 6, 16, 14), QColor(0xC8, 0x96, 0x5A), QColor(0x78, 0x50, 0x28));
    Box(p, QRect(1, 3, 18, 4), QColor(0xB4, 0x82, 0x46), QColor(0x78, 0x50, 0x28));
    for (int y = 3; y < 14; ++y) p.fillRect(QRect(y % 2 ? 9 : 10, y, 1, 1), QColor(0x28, 0x28, 0x28));
    Box(p, QRect(8, 13, 4, 4), QColor(0xDC, 0xDC, 0xDC), QColor(0x28, 0x28, 0x28));
  });
}

QImage Sound() {
  return Canvas([](QPainter& p) {
    const QColor dark(0x3C, 0x3C, 0x50);
    p.setPen(dark);
    p.setBrush(dark);
    p.drawPolygon(QPolygon({QPoint(2, 8), QPoint(5, 8), QPoint(10, 3), QPoint(10, 18), QPoint(5, 13), QPoint(2, 13)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(0x1E, 0x50, 0xA0));
    p.drawArc(QRect(8, 7, 6, 7), -60 * 16, 120 * 16);
    p.drawArc(QRect(7, 4, 10, 13), -60 * 16, 120 * 16);
  });
}

QImage Music() {
  return Canvas([](QPainter& p) {
    const QColor note(0x50, 0x28, 0x8C);
    p.setPen(note);
    p.setBrush(note);
    p.drawEllipse(QRect(2, 14, 5, 4));
    p.drawEllipse(QRect(11, 12, 5, 4));
    p.fillRect(QRect(6, 4, 2, 12), note);
    p.fillRect(QRect(15, 2, 2, 12), note);
    p.drawPolygon(QPolygon({QPoint(6, 4), QPoint(16, 2), QPoint(16, 5), QPoint(6, 7)}));
  });
}

QImage PDF() {
  return Canvas([](QPainter& p) {
    Page(p);
    Lines(p, {8, 10}, kInk);
    p.fillRect(QRect(4, 12, 12, 5), QColor(0xC8, 0x1E, 0x1E));
    p.fillRect(QRect(6, 14, 8, 1), kPaper);
    Lines(p, {18}, kInk);
  });
}

// The picture as the GIF keeps it: fully transparent or fully opaque.
QImage Flattened(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] = qAlpha(line[x]) < 128 ? 0 : (line[x] | 0xFF000000);
  }
  return out;
}

QByteArray ByteList(const QByteArray& bytes) {
  QByteArray out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    out += (i % 16 == 0 ? "\n    " : " ") + QByteArray::number(quint8(bytes.at(i))) + ',';
  }
  return out;
}

}  // namespace

std::vector<Icon> Draw() {
  return {{"kBack", Back()},       {"kFolder", Folder()}, {"kText", Text()},   {"kWebPage", WebPage()},
          {"kXML", XML()},         {"kImage", Image()},   {"kVideo", Video()}, {"kFont", Font()},
          {"kArchive", Archive()}, {"kSound", Sound()},   {"kMusic", Music()}, {"kPDF", PDF()}};
}

QByteArray Source(const std::vector<Icon>& icons) {
  QByteArray data, cases;
  for (const Icon& icon : icons) {
    const QByteArray gif = GifWriter::Encode(icon.image);
    const QImage back = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32);
    if (back != Flattened(icon.image)) {
      std::fprintf(stderr, "artgen: the icon %s does not come back from its GIF\n", icon.kind);
      return {};
    }
    const QByteArray name = QByteArray(icon.kind) + "GIF";
    data += "const unsigned char " + name + "[] = {" + ByteList(gif) + "\n};\n";
    cases += "    case " + QByteArray(icon.kind) +
             ":\n      return QByteArray::fromRawData(reinterpret_cast<const char*>(" + name + "), sizeof " + name +
             ");\n";
  }
  return "// Generated by artgen at build time from its own drawings; do not edit.\n"
         "#include \"remote/http/HTTPIconPictures.h\"\n\n"
         "namespace HTTPIconPictures {\n\nnamespace {\n" +
         data +
         "}  // namespace\n\n"
         "QByteArray GIF(Kind kind) {\n  switch (kind) {\n" +
         cases + "    case kKindCount:\n      break;\n  }\n  return {};\n}\n\n}  // namespace HTTPIconPictures\n";
}

}  // namespace HTTPIcons
