/*
 * Carries an action text of the remote page to the key target. HandleAction splits the text, finds
 * the key in one table and either stops the repeat, starts it for a held arrow, or performs a
 * single press. PerformHeld is the counterpart for a repeating arrow and decides again at each
 * call where the key goes, so a repeat follows the browser as it opens or closes. Calls on the
 * target run inside Guarded, so an exception ends in the log.
 */
#include "remote/RemoteKeyRouter.h"

#include <exception>

#include "platform/KeyCodes.h"
#include "remote/RemoteKeyTarget.h"
#include "remote/RemoteSupport.h"
#include "remote/http/MyHTTPServerLogModule.h"

namespace RemoteKeyRouter {

using KeyCodes::kDown;
using KeyCodes::kLeft;
using KeyCodes::kRight;
using KeyCodes::kUp;

namespace {

// Runs one call on the target; a failure is written to the server's log (once, here) and dropped.
template <typename F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kError,
                                  QByteArray("WebRemote: ") + what + " failed: " + e.what());
  } catch (...) {
    MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kError, QByteArray("WebRemote: ") + what + " failed");
  }
}

// Player keys from this router pass through here, so the kiosk lock holds for single presses, held
// arrows and play alike.
void PlayerKey(const QString& key, RemoteKeyTarget& target) {
  if (!target.PlayerKeysLocked()) target.PlayerKey(key);
}

void Play(RemoteKeyTarget& target) {
  using namespace KeyCodes;
  if (!target.BrowserVisible()) {
    PlayerKey(QStringLiteral(" "), target);
  } else if (target.FocusOnKeyboard()) {
    target.KeyboardClick();
  } else {
    target.BrowserKey(Key(kReturn), true);
  }
}

void Menu(RemoteKeyTarget& target) {
  using namespace KeyCodes;
  if (target.BrowserVisible()) {
    target.BrowserKey(Key(kEscape), true);
  } else {
    target.ToggleBrowser(true);
  }
}

// A single press of an arrow: no repeat, and never to the on-screen keyboard.
void PressOnce(const QString& code, RemoteKeyTarget& target) {
  if (target.BrowserVisible()) {
    target.BrowserKey(code, false);
  } else {
    PlayerKey(code, target);
  }
}

// The page's keys: the four arrows, held or pressed once, and the two that act on a press.
constexpr PageKey kPageKeys[] = {
    {"up", kUp, nullptr},       {"left", kLeft, nullptr}, {"play", 0, Play},
    {"right", kRight, nullptr}, {"down", kDown, nullptr}, {"menu", 0, Menu},
};

const PageKey* KeyOfWord(const QString& word) {
  for (const PageKey& key : kPageKeys) {
    if (word == QLatin1String(key.word)) return &key;
  }
  return nullptr;
}

}  // namespace

std::span<const PageKey> PageKeys() { return kPageKeys; }

Action Split(const QString& text) {
  const QStringList fields = text.split(u'_');
  // value() yields an empty string for a missing field: "left" gives the phase "", which
  // HandleAction treats as a single press.
  return {fields.value(0).toLower(), fields.value(1).toLower()};
}

QString ArrowCode(const QString& keyWord) {
  using namespace KeyCodes;
  const PageKey* key = KeyOfWord(keyWord);
  return key && key->arrow ? Key(key->arrow) : QString();
}

QString Direction(const QString& keyCode) {
  using namespace KeyCodes;
  const char16_t code = Code(keyCode);
  for (const PageKey& key : kPageKeys) {
    // "play" and "menu" carry 0 as their arrow, so without the first test a code of 0 would come
    // back as "play".
    if (key.arrow && key.arrow == code) return QString::fromLatin1(key.word);
  }
  return {};
}

void HandleAction(const QString& text, RemoteKeyTarget& target) {
  using namespace KeyCodes;
  const Action action = Split(text);
  // Tested before the key is looked up, so an end stops the repeat whatever key word it carries,
  // even an unknown one.
  if (action.phase == u"end") {
    RemoteSupport::StopKeyRepeat();
    return;
  }
  const bool start = action.phase == u"start";
  Guarded("key", [&] {
    const PageKey* key = KeyOfWord(action.key);
    if (!key) return;
    // Such a key ignores the phase: "play" and "play_start" both act once, and "play_end" has
    // already returned above.
    if (!key->arrow) return key->act(target);
    if (start) {
      RemoteSupport::StartKeyRepeat(Key(key->arrow), true);
    } else {
      PressOnce(Key(key->arrow), target);
    }
  });
  // Guarded separately, so activity is reported even when the key's own call failed or its word
  // was unknown.
  Guarded("activity", [&] { target.UserActivity(); });
}

void PerformHeld(const QString& keyCode, RemoteKeyTarget& target) {
  Guarded("held key", [&] {
    if (!target.BrowserVisible()) {
      PlayerKey(keyCode, target);
    } else if (target.FocusOnKeyboard()) {
      target.KeyboardMove(Direction(keyCode));
    } else {
      target.BrowserKey(keyCode, true);
    }
  });
}

}  // namespace RemoteKeyRouter
