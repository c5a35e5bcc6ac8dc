#pragma once
#include <memory>

namespace player {

// A value that most tracks leave empty (a comment, lyrics, a description, a stream's titles): one
// pointer on the track, null while the value is empty, instead of the value's own size on each of
// a million tracks. It reads as the value it holds.
template <typename T>
class RareValue {
 public:
  RareValue() = default;
  RareValue(const T& value) { *this = value; }  // NOLINT: stands in for a T
  RareValue(const RareValue& other) { *this = other; }
  RareValue(RareValue&&) noexcept = default;
  RareValue& operator=(const RareValue& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  RareValue& operator=(RareValue&&) noexcept = default;
  RareValue& operator=(const T& value) {
    value_ = value.isEmpty() ? nullptr : std::make_unique<T>(value);
    return *this;
  }

  const T& Value() const {
    static const T kEmpty;
    return value_ ? *value_ : kEmpty;
  }
  operator const T&() const { return Value(); }  // NOLINT: reads as the value it holds
  const T* operator->() const { return &Value(); }
  bool isEmpty() const { return !value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace player
