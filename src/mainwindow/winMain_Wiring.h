#pragma once
// How the main window's design tables connect an event to its handler. Included only by the
// files that hold those tables.
#include <utility>

#include "mainwindow/winMain.h"

namespace winMainWiring {

// Connects `signal` of `control` to `handler`, which receives the control first and then the
// event's own arguments; what the handler returns goes back to the control as the event's answer.
template <class Ctl, class SignalClass, class R, class... A>
void Wire(QWidget* window, Ctl* control, R (SignalClass::*signal)(A...), R (winMain::*handler)(Ctl*, A...),
          int index) {
  auto* w = static_cast<winMain*>(window);
  QObject::connect(control, signal, w, [w, control, handler, index](A... args) -> R {
    w->NoteHandlerCall(index);
    return (w->*handler)(control, std::forward<A>(args)...);
  });
}

inline void WireTimer(QWidget* window, QObject* timer, void (winMain::*handler)(Timer*), int index) {
  auto* w = static_cast<winMain*>(window);
  QObject::connect(static_cast<Timer*>(timer), &Timer::Action, w, [w, handler, index](Timer* t) {
    w->NoteHandlerCall(index);
    (w->*handler)(t);
  });
}

inline void WireThread(QWidget* window, QObject* thread, QCoro::Task<> (winMain::*handler)(CooperativeThread*),
                       int index) {
  auto* w = static_cast<winMain*>(window);
  static_cast<CooperativeThread*>(thread)->SetBody([w, handler, index](CooperativeThread& t) {
    w->NoteHandlerCall(index);
    return (w->*handler)(&t);
  });
}

}  // namespace winMainWiring

// A row of the wiring table: the event `Event` of the control `control` (of class `Class`) goes to
// the window method control_Event.
#define WINMAIN_WIRE(Class, control, Event)                                                      \
  ControlDesign::WiringRow {                                                                     \
    #control, #Event, #control "_" #Event, [](QWidget* w, QObject* o, int i) {                   \
      winMainWiring::Wire(w, static_cast<Class*>(o), &Class::Event, &winMain::control##_##Event, i); \
    }                                                                                            \
  }

// A timer: its period, mode and the handler of its Action, control_Action.
#define WINMAIN_TIMER(control, period, mode)                                                        \
  ControlDesign::TimerRow {                                                                         \
    #control, period, Timer::mode, #control "_Action", [](QWidget* w, QObject* o, int i) {          \
      winMainWiring::WireTimer(w, o, &winMain::control##_Action, i);                               \
    }                                                                                               \
  }

// A thread: its priority, stack size and the handler of its Run, control_Run.
#define WINMAIN_THREAD(control, priority, stackSize)                                      \
  ControlDesign::ThreadRow {                                                              \
    #control, priority, stackSize, #control "_Run", [](QWidget* w, QObject* o, int i) {   \
      winMainWiring::WireThread(w, o, &winMain::control##_Run, i);                        \
    }                                                                                     \
  }
