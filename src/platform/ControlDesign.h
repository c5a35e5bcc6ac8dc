#pragma once
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

// Windows of the program are built from design tables: one row per object in creation order,
// its geometry and behaviour, its class-specific design values, the timers' periods and modes,
// the threads' priorities and the wiring of each event to the window method that handles it.
// One loop reads the tables, so what a window is made of can be read (and checked) as data.
namespace ControlDesign {

// Object: neither a timer nor a thread, and without design geometry (a socket; a toolbar that the
// window places itself).
enum class Kind { Visual, Dialog, Timer, Thread, Object };

// Edges locked to the parent. The window's layout places every control itself, so these are
// kept as design data only.
enum Lock : unsigned { LockNone = 0, LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// Creates the object with the given parent (the window or a visual control of it).
using Factory = QObject* (*)(QWidget* parent);
// Connects one event of `control` to its handler on `window` (the top-level window); `index` is
// the connection's number in the registry, which counts the handler's calls.
using Connector = void (*)(QWidget* window, QObject* control, int index);

// Keeps the new object in the owner window's typed member for it.
using Store = void (*)(QObject* owner, QObject* object);

struct ObjectRow {
  const char* name;
  Kind kind;
  const char* className;  // the class the object must be (or derive from)
  const char* parent;     // null: the window's content area
  Factory create;
  Store store = nullptr;  // none: the object is found through the registry only
  // With a page panel (a QStackedWidget) as parent, the page the control sits on; -1 otherwise.
  int page = -1;
};

struct GeometryRow {
  const char* name;
  // Window coordinates, also for controls inside another control.
  int left, top, width, height;
  bool visible;
  bool enabled;
  unsigned locks;
  int tabIndex;  // tab order within the parent
  bool takesFocus;
  bool acceptTabs;  // the Tab key goes to the control instead of moving the focus
  bool focusRing;
  bool erasesBackground;
};

struct PropertyRow {
  const char* control;
  const char* property;
  QVariant value;
};

// A design value that every object of a class (or of a class derived from it) in the group gets.
struct ClassPropertyRow {
  const char* className;
  const char* property;
  QVariant value;
};

struct TimerRow {
  const char* name;
  int periodMs;
  int mode;  // Timer::ModeOff, ModeSingle or ModeMultiple
  // Both null for a timer that nothing handles.
  const char* handler;
  Connector connect;
};

struct ThreadRow {
  const char* name;
  int priority;
  int stackSize;  // bytes; 0 for the default
  const char* handler;
  Connector connect;
};

struct WiringRow {
  const char* control;
  const char* event;
  const char* handler;
  Connector connect;
};

struct Group {
  std::span<const ObjectRow> objects;
  std::span<const GeometryRow> geometry;
  std::span<const ClassPropertyRow> classProperties;
  std::span<const PropertyRow> properties;
  std::span<const TimerRow> timers;
  std::span<const ThreadRow> threads;
  std::span<const WiringRow> wiring;
};

struct Connection {
  QString control;
  QString event;
  QString handler;
  int calls = 0;  // how often the handler ran through this connection
};

// The objects a window was built with, found by name, and the connections made to them.
class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry();
  // Names are the tables' string literals, which live for the whole run. An object deleted before
  // the registry leaves it, so that nothing found here or listed by Objects() is ever a dangling
  // pointer (the window's destructor walks the list while its controls may already be going).
  void Add(const char* name, QObject* object);
  QObject* Find(std::string_view name) const;
  const QList<QObject*>& Objects() const { return objects_; }

  int AddConnection(const char* control, const char* event, const char* handler);
  void NoteCall(int index) { ++connections_[index].calls; }
  const QList<Connection>& Connections() const { return connections_; }

 private:
  void Forget(QObject* object);

  std::unordered_map<std::string_view, QObject*> byName_;
  QList<QObject*> objects_;
  QList<QMetaObject::Connection> watches_;
  QList<Connection> connections_;
};

// Creates the group's objects in order on `window` (the area in which the window's controls lie,
// its content area; window coordinates are that area's): each one is created, added under its name,
// checked to be of its class, given all its design values and then connected, before the next
// one is created (so no design value can reach a handler). Throws std::runtime_error at the first
// step that fails; the objects made before it stay.
void BuildGroup(QWidget* window, Registry& registry, const Group& group);

// Places a control at a rectangle given in window coordinates, whatever its parent.
void PlaceInWindowCoordinates(QWidget* control, QWidget* window, const QRect& windowRect);
// A control's rectangle in window coordinates.
QRect WindowRect(const QWidget* control, const QWidget* window);

// Chains the focus order of the window's focusable controls by their design tab index, parent by
// parent, as the tables give it.
void ApplyTabOrder(QWidget* window, const Registry& registry, std::span<const Group> groups);

template <class T>
QObject* Create(QWidget* parent) {
  return new T(parent);
}

}  // namespace ControlDesign
