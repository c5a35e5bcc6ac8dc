#pragma once
// How the main window's design tables connect an event to its handler. Included only by the
// files that hold those tables.
#include <type_traits>
#include <utility>

#include "browser/BrowserPane.h"
#include "kiosk/KioskPane.h"
#include "lyrics/LyricsPane.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain.h"
#include "tunemarks/TunemarksPane.h"

namespace winMainWiring {

// The window's accessor of one of its parts.
template <class Part>
using PartOf = Part& (winMain::*)() const;

// Connects `signal` of `control` to `handler` of the window's part, which receives the control
// first and then the event's own arguments.
template <class Part, class Ctl, class SignalClass, class... A>
void Wire(QWidget* window, Ctl* control, void (SignalClass::*signal)(A...), PartOf<Part> part,
          void (Part::*handler)(Ctl*, A...), int index) {
  auto* w = static_cast<winMain*>(window);
  QObject::connect(control, signal, w, [w, control, part, handler, index](A... args) {
    w->NoteHandlerCall(index);
    ((w->*part)().*handler)(control, std::forward<A>(args)...);
  });
}

// Installs `handler` of the window's part as the control's answer to a hook event (one that
// returns a value to the control).
template <class Part, class Ctl, class HookClass, class R, class... A>
void Wire(QWidget* window, Ctl* control, std::function<R(A...)> HookClass::*hook, PartOf<Part> part,
          R (Part::*handler)(Ctl*, A...), int index) {
  auto* w = static_cast<winMain*>(window);
  control->*hook = [w, control, part, handler, index](A... args) -> R {
    w->NoteHandlerCall(index);
    return ((w->*part)().*handler)(control, std::forward<A>(args)...);
  };
}

template <class Part>
void WireTimer(QWidget* window, QObject* timer, PartOf<Part> part, void (Part::*handler)(Timer*), int index) {
  auto* w = static_cast<winMain*>(window);
  QObject::connect(static_cast<Timer*>(timer), &Timer::Action, w, [w, part, handler, index](Timer* t) {
    w->NoteHandlerCall(index);
    ((w->*part)().*handler)(t);
  });
}

template <class Part>
void WireThread(QWidget* window, QObject* thread, PartOf<Part> part, QCoro::Task<> (Part::*handler)(CooperativeThread*),
                int index) {
  auto* w = static_cast<winMain*>(window);
  static_cast<CooperativeThread*>(thread)->SetBody([w, part, handler, index](CooperativeThread& t) {
    w->NoteHandlerCall(index);
    return ((w->*part)().*handler)(&t);
  });
}

template <class Accessor>
using PartType = std::remove_reference_t<std::invoke_result_t<Accessor, const winMain&>>;

}  // namespace winMainWiring

// The class of the window's part `part` (frame, nowPlaying, playerBar ...).
#define WINMAIN_PART(part) winMainWiring::PartType<decltype(&winMain::part)>

// A row of the wiring table: the event `Event` of the control `control` (of class `Class`) goes to
// the method control_Event of the window's part `part`.
#define WINMAIN_WIRE(Class, control, Event, part)                                                 \
  ControlDesign::WiringRow {                                                                      \
#control, #Event, #control "_" #Event, [](QWidget* w, QObject* o, int i) {                      \
      winMainWiring::Wire<WINMAIN_PART(part)>(w, static_cast<Class*>(o), &Class::Event, &winMain::part, \
                                              &WINMAIN_PART(part)::control##_##Event, i);           \
    } \
  }

// A timer: its part, period, mode and the handler of its Action, control_Action.
#define WINMAIN_TIMER(control, part, period, mode)                                               \
  ControlDesign::TimerRow {                                                                      \
#control, period, Timer::mode, #control "_Action", [](QWidget* w, QObject* o, int i) {         \
      winMainWiring::WireTimer<WINMAIN_PART(part)>(w, o, &winMain::part, &WINMAIN_PART(part)::control##_Action, i); \
    } \
  }

// A timer that the window builds with its design values but never starts: nothing handles it.
#define WINMAIN_TIMER_UNHANDLED(control, period, mode) \
  ControlDesign::TimerRow { #control, period, Timer::mode, nullptr, nullptr }

// A thread: its part, priority, stack size and the handler of its Run, control_Run.
#define WINMAIN_THREAD(control, part, priority, stackSize)                              \
  ControlDesign::ThreadRow {                                                            \
#control, priority, stackSize, #control "_Run", [](QWidget* w, QObject* o, int i) {   \
      winMainWiring::WireThread<WINMAIN_PART(part)>(w, o, &winMain::part, &WINMAIN_PART(part)::control##_Run, i); \
    } \
  }
