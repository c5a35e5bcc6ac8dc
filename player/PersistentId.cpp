/*
 * Converts persistent ids between hex text and a number with a digit count; both parsers share one
 * template and fill the id only when every character is a hex digit.
 */
#include "player/PersistentId.h"

#include <type_traits>

namespace player {

namespace {

int PersistentIdDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

template <typename Char>
bool ParsePersistentIdDigits(const Char* text, qsizetype size, quint64& value) {
  // Sixteen digits of four bits fill the 64-bit value exactly, so the shifts below lose nothing.
  if (size < 1 || size > 16) return false;
  quint64 parsed = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const int digit = PersistentIdDigit(char16_t(std::make_unsigned_t<Char>(text[i])));
    if (digit < 0) return false;
    parsed = parsed << 4 | quint64(digit);
  }
  value = parsed;
  return true;
}

}  // namespace

std::optional<PersistentId> PersistentId::FromText(QStringView text) {
  quint64 value = 0;
  if (!ParsePersistentIdDigits(text.utf16(), text.size(), value)) return std::nullopt;
  PersistentId id;
  id.Set(value, text.size());
  return id;
}

std::optional<PersistentId> PersistentId::FromLatin1(const char* text, qsizetype size) {
  quint64 value = 0;
  if (!ParsePersistentIdDigits(text, size, value)) return std::nullopt;
  PersistentId id;
  id.Set(value, size);
  return id;
}

QString PersistentId::Text() const {
  if (isEmpty()) return QString();
  const quint64 value = quint64(high_) << 32 | low_;
  // Padding to the stored digit count brings leading zeros back: "00ab" is kept as 0xAB with 4
  // digits and comes out as "00AB".
  return QStringLiteral("%1").arg(value, digits_, 16, QLatin1Char('0')).toUpper();
}

}  // namespace player
