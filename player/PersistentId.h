#pragma once
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <optional>

namespace player {

// A track's second identifier: 1 to 16 hex digits, kept as their number and how many there were
// (12 bytes on the track, no string), and told as upper-case text of the same digits.
class PersistentId {
 public:
  PersistentId() = default;
  // Plain hex digits only, in either case; anything else (it would travel inside packed
  // arguments) gives none.
  static std::optional<PersistentId> FromText(QStringView text);
  static std::optional<PersistentId> FromLatin1(const char* text, qsizetype size);

  QString Text() const;
  bool isEmpty() const { return digits_ == 0; }

  friend bool operator==(const PersistentId& a, const PersistentId& b) {
    return a.high_ == b.high_ && a.low_ == b.low_ && a.digits_ == b.digits_;
  }
  friend size_t qHash(const PersistentId& id, size_t seed = 0) {
    return qHashMulti(seed, id.high_, id.low_, id.digits_);
  }

 private:
  void Set(quint64 value, qsizetype digits) {
    high_ = quint32(value >> 32);
    low_ = quint32(value);
    digits_ = quint8(digits);
  }
  // The number in two halves, so that the id packs into 12 bytes beside the track's other fields.
  quint32 high_ = 0, low_ = 0;
  quint8 digits_ = 0;
};

}  // namespace player
