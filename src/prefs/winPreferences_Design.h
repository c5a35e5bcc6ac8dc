#pragma once
// Shorthands of the preferences window's design tables, included only by the files that hold them.
#include <QStringList>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Color.h"
#include "prefs/winPreferences.h"
#include "prefs/winPreferences_Groups.h"

namespace winPreferencesDesign {

using ControlDesign::GeometryRow;

// A control that stops the keyboard focus (check box, popup, push button, list, slider), at its
// place `tab` in the focus order of its parent.
constexpr GeometryRow Focus(const char* name, int left, int top, int width, int height, int tab, bool visible = true,
                            bool enabled = true) {
  return {name, left, top, width, height, visible, enabled, ControlDesign::LockNone, tab, true, false, true, true};
}

// A control that does not (label, separator, canvas, wheel).
constexpr GeometryRow Plain(const char* name, int left, int top, int width, int height, int tab, bool visible = true,
                            bool enabled = true) {
  return {name, left, top, width, height, visible, enabled, ControlDesign::LockNone, tab, false, false, true, true};
}

inline QVariant Colour(quint32 rgb) { return QVariant::fromValue(Color::FromHex(rgb)); }
inline QVariant Rows(std::initializer_list<const char*> rows) {
  QStringList list;
  for (const char* row : rows) list << QString::fromUtf8(row);
  return list;
}
inline QVariant Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Label alignments and text sizes as the designs give them.
constexpr int kLeft = Label::AlignLeft;
constexpr int kCentre = Label::AlignCenter;
constexpr int kRight = Label::AlignRight;
constexpr float kSmall = 11.0f;

// A grey shade of the designs' texts.
constexpr quint32 kDarkGrey = 0x6E6E6E;
constexpr quint32 kGrey = 0x7F7F7F;
constexpr quint32 kLinkBlue = 0x0000FF;

// Connects `signal` of `control` to `handler` of the window, which receives the control first and
// then the event's own arguments.
template <class Ctl, class SignalClass, class... A>
void Wire(QWidget* window, Ctl* control, void (SignalClass::*signal)(A...), void (winPreferences::*handler)(Ctl*, A...),
          int index) {
  auto* w = static_cast<winPreferences*>(window);
  QObject::connect(control, signal, w, [w, control, handler, index](A... args) {
    w->NoteHandlerCall(index);
    (w->*handler)(control, std::forward<A>(args)...);
  });
}

// Installs `handler` of the window as the control's answer to an event that returns a value.
template <class Ctl, class HookClass, class R, class... A>
void Wire(QWidget* window, Ctl* control, std::function<R(A...)> HookClass::*hook,
          R (winPreferences::*handler)(Ctl*, A...), int index) {
  auto* w = static_cast<winPreferences*>(window);
  control->*hook = [w, control, handler, index](A... args) -> R {
    w->NoteHandlerCall(index);
    return (w->*handler)(control, std::forward<A>(args)...);
  };
}

inline void WireTimer(QWidget* window, QObject* timer, void (winPreferences::*handler)(Timer*), int index) {
  auto* w = static_cast<winPreferences*>(window);
  QObject::connect(static_cast<Timer*>(timer), &Timer::Action, w, [w, handler, index](Timer* t) {
    w->NoteHandlerCall(index);
    (w->*handler)(t);
  });
}

}  // namespace winPreferencesDesign

// A row of the wiring table: the event `Event` of the control `control` (of class `Class`) goes to
// the window's method control_Event.
#define WINPREFS_WIRE(Class, control, Event)                                                        \
  ControlDesign::WiringRow {                                                                        \
#control, #Event, #control "_" #Event, [](QWidget* w, QObject* o, int i) {                        \
      winPreferencesDesign::Wire(w, static_cast<Class*>(o), &Class::Event, &winPreferences::control##_##Event, i); \
    } \
  }

// The same for member `index` of the control array `control`: all members share the handler.
#define WINPREFS_WIRE_MEMBER(Class, control, index, Event)                                           \
  ControlDesign::WiringRow {                                                                         \
#control "(" #index ")", #Event, #control "_" #Event, [](QWidget* w, QObject* o, int i) {          \
      winPreferencesDesign::Wire(w, static_cast<Class*>(o), &Class::Event, &winPreferences::control##_##Event, i); \
    } \
  }

// A timer: its period, mode and the handler of its Action, control_Action.
#define WINPREFS_TIMER(control, period, mode)                                                      \
  ControlDesign::TimerRow {                                                                        \
#control, period, Timer::mode, #control "_Action",                                             \
        [](QWidget * w, QObject * o,                                                               \
           int i) { winPreferencesDesign::WireTimer(w, o, &winPreferences::control##_Action, i); } \
  }
