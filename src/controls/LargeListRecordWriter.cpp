/*
 * Shrinks the four-byte value lengths of a finished key list in place, in one forward pass that
 * ends by cutting off the freed tail.
 */
#include "controls/LargeListRecordWriter.h"

void LargeListRecordWriter::NarrowLengths(QByteArray& state, int width) {
  if (width == kWideWidth) return;
  char* data = state.data();
  const qsizetype end = state.size();
  qsizetype from = 1, to = 1;
  while (from < end) {
    const qsizetype keyLength = static_cast<unsigned char>(data[from]);
    const char* wide = data + from + 1 + keyLength;
    quint32 length = 0;
    // Read before anything moves: the narrowed length is written over these very bytes for the
    // first item.
    for (int i = 0; i < kWideWidth; ++i) length = (length << 8) | static_cast<unsigned char>(wide[i]);
    std::memmove(data + to, data + from, size_t(1 + keyLength));
    to += 1 + keyLength;
    for (int i = width - 1; i >= 0; --i) data[to++] = char((length >> (8 * i)) & 0xFF);
    std::memmove(data + to, wide + kWideWidth, length);
    to += length;
    from += 1 + keyLength + kWideWidth + length;
  }
  data[0] = char(width);
  state.resize(to);
}
