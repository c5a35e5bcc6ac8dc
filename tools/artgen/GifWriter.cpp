#include "GifWriter.h"

#include <QHash>
#include <QList>
#include <vector>

namespace GifWriter {

namespace {

constexpr int kMaxCodes = 4096;  // LZW codes are at most 12 bits wide

void PutWord(QByteArray& out, int value) { out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF)); }

// Codes of varying width packed from the least significant bit up, cut into blocks of at most 255
// bytes, each behind its length.
class CodeStream {
 public:
  void Put(int code, int width) {
    bits_ |= quint32(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_.append(char(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  QByteArray Blocks() {
    if (count_ > 0) bytes_.append(char(bits_ & 0xFF));
    bits_ = 0;
    count_ = 0;
    QByteArray out;
    for (qsizetype at = 0; at < bytes_.size(); at += 255) {
      const QByteArray block = bytes_.mid(at, 255);
      out.append(char(block.size())).append(block);
    }
    return out.append('\0');
  }

 private:
  QByteArray bytes_;
  quint32 bits_ = 0;
  int count_ = 0;
};

// The LZW-compressed image data: the minimum code width, then the blocks.
QByteArray Compress(const std::vector<quint8>& indexes, int minCodeWidth) {
  const int clear = 1 << minCodeWidth, end = clear + 1;
  CodeStream stream;
  QHash<quint32, int> table;  // (prefix code << 8 | next index) -> code
  int next = end + 1, width = minCodeWidth + 1;
  stream.Put(clear, width);
  int prefix = indexes.empty() ? 0 : indexes.front();
  // After a code goes out, the decoder adds the entry the encoder added before it; both widen the
  // codes once the next code to assign no longer fits.
  auto put = [&](int code) {
    stream.Put(code, width);
    if (next >= (1 << width) && width < 12) ++width;
  };
  for (size_t i = 1; i < indexes.size(); ++i) {
    const quint32 key = quint32(prefix) << 8 | indexes[i];
    const auto found = table.constFind(key);
    if (found != table.cend()) {
      prefix = *found;
      continue;
    }
    put(prefix);
    if (next < kMaxCodes) {
      table.insert(key, next++);
    } else {
      stream.Put(clear, width);
      table.clear();
      next = end + 1;
      width = minCodeWidth + 1;
    }
    prefix = indexes[i];
  }
  if (!indexes.empty()) put(prefix);
  stream.Put(end, width);
  return QByteArray(1, char(minCodeWidth)) + stream.Blocks();
}

// Colours that differ only below `dropped` bits per channel are merged.
QRgb Reduced(QRgb colour, int dropped) {
  const int mask = 0xFF & ~((1 << dropped) - 1);
  return qRgb(qRed(colour) & mask, qGreen(colour) & mask, qBlue(colour) & mask);
}

}  // namespace

QByteArray Encode(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  QList<QRgb> palette;
  std::vector<quint8> indexes;
  bool transparent = false;
  for (int dropped = 0; dropped < 8; ++dropped) {
    palette = {qRgb(0, 0, 0)};  // index 0: the transparent entry
    QHash<QRgb, int> known;
    indexes.assign(size_t(w) * size_t(h), 0);
    transparent = false;
    for (int y = 0; y < h && palette.size() <= 256; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        if (qAlpha(line[x]) < 128) {
          transparent = true;
          continue;
        }
        const QRgb colour = Reduced(line[x], dropped);
        int index = known.value(colour, -1);
        if (index < 0) {
          index = int(palette.size());
          known.insert(colour, index);
          palette.append(colour);
        }
        indexes[size_t(y) * size_t(w) + size_t(x)] = quint8(index);
      }
    }
    if (palette.size() <= 256) break;
  }
  int tableBits = 1;  // the colour table holds 2^tableBits entries
  while ((1 << tableBits) < palette.size()) ++tableBits;

  QByteArray out = QByteArrayLiteral("GIF89a");
  PutWord(out, w);
  PutWord(out, h);
  out.append(char(0x80 | 0x70 | (tableBits - 1))).append('\0').append('\0');
  for (int i = 0; i < (1 << tableBits); ++i) {
    const QRgb colour = i < palette.size() ? palette.at(i) : qRgb(0, 0, 0);
    out.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
  }
  // Graphic control extension: index 0 is transparent when any pixel is.
  out.append("\x21\xF9\x04", 3).append(char(transparent ? 1 : 0)).append("\0\0\0\0", 4);
  out.append(char(0x2C));
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, w);
  PutWord(out, h);
  out.append('\0');
  out.append(Compress(indexes, std::max(2, tableBits)));
  return out.append(char(0x3B));
}

}  // namespace GifWriter
