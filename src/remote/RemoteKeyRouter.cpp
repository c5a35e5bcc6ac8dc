#include "remote/RemoteKeyRouter.h"

#include <exception>

#include "platform/KeyCodes.h"
#include "remote/RemoteKeyTarget.h"
#include "remote/RemoteSupport.h"
#include "remote/http/MyHTTPServerLogModule.h"

namespace RemoteKeyRouter {

using namespace KeyCodes;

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

void PlayerKey(const QString& key, RemoteKeyTarget& target) {
  if (!target.PlayerKeysLocked()) target.PlayerKey(key);
}

void Play(RemoteKeyTarget& target) {
  if (!target.BrowserVisible()) {
    PlayerKey(QStringLiteral(" "), target);
  } else if (target.FocusOnKeyboard()) {
    target.KeyboardClick();
  } else {
    target.BrowserKey(Key(kReturn), true);
  }
}

void Menu(RemoteKeyTarget& target) {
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

}  // namespace

Action Split(const QString& text) {
  const QStringList fields = text.split(u'_');
  return {fields.value(0).toLower(), fields.value(1).toLower()};
}

QString ArrowCode(const QString& keyWord) {
  if (keyWord == u"left") return Key(kLeft);
  if (keyWord == u"right") return Key(kRight);
  if (keyWord == u"up") return Key(kUp);
  if (keyWord == u"down") return Key(kDown);
  return {};
}

QString Direction(const QString& keyCode) {
  const char16_t code = Code(keyCode);
  if (code == kLeft) return QStringLiteral("left");
  if (code == kRight) return QStringLiteral("right");
  if (code == kUp) return QStringLiteral("up");
  if (code == kDown) return QStringLiteral("down");
  return {};
}

void HandleAction(const QString& text, RemoteKeyTarget& target) {
  const Action action = Split(text);
  if (action.phase == u"end") {
    RemoteSupport::StopKeyRepeat();
    return;
  }
  const bool start = action.phase == u"start";
  Guarded("key", [&] {
    if (const QString code = ArrowCode(action.key); !code.isEmpty()) {
      if (start) {
        RemoteSupport::StartKeyRepeat(code, true);
      } else {
        PressOnce(code, target);
      }
    } else if (action.key == u"play") {
      Play(target);
    } else if (action.key == u"menu") {
      Menu(target);
    }
  });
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
