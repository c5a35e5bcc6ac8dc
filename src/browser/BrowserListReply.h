#pragma once
#include <optional>
#include <utility>

#include "platform/PiecedBytes.h"

// A list as the player (or the cache) gave it, read as an optional text: its text, or none. None
// is either no answer (a silent, broken or endless reply), which the browser asks for again once
// the player answers, or a list refused for its length (longer than any library's list can be,
// ReplyBoundsFor::kList), which asking again would only refuse again after the same wait: the
// browser says which, and keeps neither.
class BrowserListReply {
 public:
  // Made as an optional is (implicitly): no answer, or a text.
  BrowserListReply() = default;
  BrowserListReply(std::nullopt_t) {}
  BrowserListReply(PiecedBytes text) : text_(std::move(text)) {}
  BrowserListReply(std::optional<PiecedBytes> text) : text_(std::move(text)) {}
  // The player's list was longer than a list can be.
  static BrowserListReply TooLongList() {
    BrowserListReply refused;
    refused.tooLong_ = true;
    return refused;
  }

  explicit operator bool() const { return text_.has_value(); }
  PiecedBytes& operator*() { return *text_; }
  const PiecedBytes& operator*() const { return *text_; }
  PiecedBytes* operator->() { return &*text_; }
  const PiecedBytes* operator->() const { return &*text_; }
  // No text, because the list was refused for its length.
  bool TooLong() const { return tooLong_; }

 private:
  std::optional<PiecedBytes> text_;
  bool tooLong_ = false;
};
