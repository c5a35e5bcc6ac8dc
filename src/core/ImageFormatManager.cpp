#include "core/ImageFormatManager.h"

#include <initializer_list>
#include <utility>

namespace ImageFormatManager {

namespace {

// A signature: bytes expected at given offsets. A byte beyond the data never matches.
using Signature = std::initializer_list<std::pair<int, quint8>>;

bool Matches(const QByteArray& head, Signature signature) {
  for (const auto& [offset, value] : signature)
    if (offset >= head.size() || quint8(head[offset]) != value) return false;
  return true;
}

}  // namespace

QString DetermineType(const QByteArray& data) {
  const QByteArray head = data.left(16);
  struct Format {
    const char* type;
    Signature signature;
  };
  // Tested in this order; the first that matches answers.
  const Format formats[] = {
      {"jpg", {{0, 0xFF}, {1, 0xD8}, {2, 0xFF}, {6, 'J'}, {7, 'F'}, {8, 'I'}, {9, 'F'}}},
      {"png", {{0, 137}, {1, 'P'}, {2, 'N'}, {3, 'G'}, {4, 13}, {5, 10}, {6, 26}, {7, 10}}},
      {"gif", {{0, 'G'}, {1, 'I'}, {2, 'F'}}},
      {"tiff", {{0, 'I'}, {1, 'I'}, {2, 42}}},
      {"tiff", {{0, 'M'}, {1, 'M'}, {3, 42}}},
      {"bmp", {{0, 'B'}, {1, 'M'}}},
  };
  for (const Format& f : formats)
    if (Matches(head, f.signature)) return QString::fromLatin1(f.type);
  return QString();
}

}  // namespace ImageFormatManager
