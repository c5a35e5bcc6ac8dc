#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/HookGroup.h"

// One function that a lower layer calls and an upper layer installs at start-up (see HookGroup).
// It is used as the std::function it holds: assigned a function or null, tested for being set,
// called. Calling an unset hook answers the default of its result type (false, 0, an empty text,
// null) and nothing more; where the caller's own default differs, it tests the hook first. Either
// way the first call of an unset hook is reported, so a missing installation shows in a debug run.
template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookEntry {
 public:
  using Function = std::function<R(Args...)>;

  // A member of `group`, which must be installed.
  Hook(HookGroup& group, const char* name) : HookEntry(group, name, nullptr) {}
  // A member of `group` that stays empty on purpose, for the reason given.
  struct EmptyOnPurpose {
    const char* why;
  };
  Hook(HookGroup& group, const char* name, EmptyOnPurpose reason) : HookEntry(group, name, reason.why) {}

  Hook(const Hook& other) : HookEntry(other), function_(other.function_) {}
  Hook& operator=(const Hook& other) {
    function_ = other.function_;
    return *this;
  }
  Hook& operator=(std::nullptr_t) {
    function_ = nullptr;
    return *this;
  }
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F>) Hook& operator=(
      F&& function) {
    function_ = std::forward<F>(function);
    return *this;
  }

  bool IsSet() const override { return bool(function_); }
  // Asking whether it is set is how a caller with a default of its own calls a hook: an unset one
  // counts as called.
  explicit operator bool() const {
    if (!function_) NoteUnsetCall();
    return bool(function_);
  }
  R operator()(Args... args) const {
    if (function_) return function_(std::forward<Args>(args)...);
    NoteUnsetCall();
    if constexpr (!std::is_void_v<R>) return R();
  }
  // The installed function itself (to keep and put back, say).
  const Function& Get() const { return function_; }

 private:
  Function function_;
};
